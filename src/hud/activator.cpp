#include "hud/activator.h"

#include "platform/core/world.h"

namespace Zelqor::Hud {

using Engine::Vehicle::VehicleCameraMode;

void Activator::OnEnabled() {
    // Before the first frame rController is still unset, so this first application only takes
    // effect while there is no player vehicle either.
    Apply(CameraMode());
    following_.modeChanged = Engine::Vehicle::VehicleCamera::ModeChanged.AddListener(
        [this](VehicleCameraMode mode) { Apply(mode); });
}

void Activator::OnFirstFrame() {
    following_.rController = Object().GetComponent<Engine::Vehicle::VehicleController>();
    Apply(CameraMode());
}

void Activator::OnDisabled() {
    Engine::Vehicle::VehicleCamera::ModeChanged.RemoveListener(following_.modeChanged);
    following_.modeChanged = {};
}

std::optional<VehicleCameraMode> Activator::CameraMode() {
    if (const Engine::Vehicle::VehicleCamera* camera = Engine::Vehicle::PlayerCamera::Current())
        return camera->currentMode;
    return std::nullopt;
}

void Activator::Apply(std::optional<VehicleCameraMode> mode) {
    // No mode, nothing to apply.
    if (!mode)
        return;
    // Only for the player vehicle; no player vehicle and no controller count as the same.
    if (Engine::Vehicle::PlayerVehicle::Current() != following_.rController.Get())
        return;
    // Every entry for the mode, every group, every part, in table order.
    for (const ActivatorList& entry : activators) {
        if (entry.mode != *mode)
            continue;
        for (const ActivatorObjects& group : entry.objects) {
            for (const Engine::Ref<Engine::SceneObject>& part : group.parts) {
                if (part)
                    part->SetActive(group.enable);
            }
        }
    }
}

}  // namespace Zelqor::Hud
