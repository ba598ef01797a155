/*
 * Registers each camera with its world while it is enabled, and works out the drawing order and
 * the main camera from that register on every call.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/world.h"

namespace Engine {

void Camera::OnEnabled() {
    GetWorld().Keep(*this, typeid(Camera));
}

void Camera::OnDisabled() {
    GetWorld().Drop(*this, typeid(Camera));
}

std::vector<Camera*> Camera::Drawing(const World& world) {
    std::vector<Camera*> cameras = world.FindKept<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->IsActiveAndEnabled(); });
    // A stable sort keeps cameras of equal depth in the order FindKept gave them; depths 1, 0, 0
    // become the two zeros in their found order, then the 1.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::Main(const World& world) {
    const std::vector<Camera*> cameras = Drawing(world);
    for (Camera* camera : cameras) {
        if (camera->Object().CompareTag("MainCamera"))
            return camera;
    }
    // Reached only when no drawing camera has the tag, so a tagged camera wins even if it draws
    // into a texture.
    for (Camera* camera : cameras) {
        if (!camera->targetTexture)
            return camera;
    }
    return nullptr;
}

}  // namespace Engine
