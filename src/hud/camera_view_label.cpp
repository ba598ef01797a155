/*
 * Compares the camera's mode with seen_ each frame; a difference writes the name and restarts the
 * countdown in shownFor_, from which the panel's visibility is then derived.
 */
#include "hud/camera_view_label.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace Zelqor::Hud {

using Engine::Vehicle::VehicleCameraMode;

std::string CameraViewLabel::NameOf(VehicleCameraMode mode) {
    switch (mode) {
        case VehicleCameraMode::TPS:
            return "Behind the bus";
        case VehicleCameraMode::FPS:
            return "Driver's seat";
        case VehicleCameraMode::WHEEL:
            return "By the front wheel";
        case VehicleCameraMode::FIXED:
            return "From the roadside";
        case VehicleCameraMode::CINEMATIC:
            return "Round the bus";
        case VehicleCameraMode::TOP:
            return "From above";
    }
    return "";
}

void CameraViewLabel::OnFrame() {
    const Engine::Vehicle::VehicleCamera* camera = Engine::Vehicle::PlayerCamera::Current();
    if (camera) {
        const VehicleCameraMode mode = camera->currentMode;
        // seen_ is empty until a camera is first found, so that frame only records the mode.
        // Frames without a camera leave it alone, so a different mode afterwards is still
        // announced.
        if (seen_ && *seen_ != mode) {
            shownFor_ = showSeconds;
            if (nameText)
                nameText->text = NameOf(mode);
        }
        seen_ = mode;
    }
    // Unscaled time keeps the countdown running while the game's time is slowed or stopped.
    shownFor_ -= Time().unscaledDeltaTime;
    const bool up = shownFor_ > 0;
    if (panel && panel->ActiveSelf() != up)
        panel->SetActive(up);
}

}  // namespace Zelqor::Hud
