/*
 * Keeps the newest controller registered as the single instance and switches the cameras of its
 * list by index.
 */
#include "map/minimap_controller.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace Zelqor::Map {

MinimapController* MinimapController::instance_ = nullptr;

void MinimapController::OnCreated() {
    if (instance_ && instance_ != this) {
        GetWorld().DestroyImmediate(instance_->Object());
        // The older controller may have shared this object.
        if (!IsAlive())
            return;
    }
    instance_ = this;
}

void MinimapController::OnDestroyed() {
    if (instance_ == this)
        instance_ = nullptr;
}

void MinimapController::EnableMinimapCamera(int selectedIndex) {
    for (size_t i = 0; i < minimapCameras.size(); ++i) {
        Engine::Camera* camera = minimapCameras[i].Get();
        // An empty entry is passed over but still counts, so the other cameras keep their indices.
        if (!camera)
            continue;
        const bool selected = static_cast<int>(i) == selectedIndex;
        // Both switches are set, so a camera whose object was left off comes on too.
        camera->SetEnabled(selected);
        camera->Object().SetActive(selected);
    }
}

}  // namespace Zelqor::Map
