// Names the driving camera's view for a moment when the player changes it ("Driver's seat",
// "From above", ...), so that a press of the camera control says where it went. It watches the
// player camera's mode every frame; the view the drive starts in is not announced.
//
// Set in the scene: panel (shown while the name is up) and nameText.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_camera.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Hud {

class CameraViewLabel : public Engine::ComponentOf<CameraViewLabel, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::UI::Text> nameText;
    // Real seconds the name stays up.
    float showSeconds = 1.5f;

    static std::string NameOf(Engine::Vehicle::VehicleCameraMode mode);

    void OnFrame() override;

  private:
    std::optional<Engine::Vehicle::VehicleCameraMode> seen_;
    float shownFor_ = 0;
};

}  // namespace Zelqor::Hud
