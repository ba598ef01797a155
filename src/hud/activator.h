// Shows and hides parts of a vehicle by the driving camera's mode (a cockpit in the seat view,
// the body from outside, ...). The table is authored per vehicle: for each mode, the groups of
// objects to switch on and the groups to switch off. Nothing is switched back when the mode
// changes, so a mode's entries must list what to hide as well as what to show; when two groups
// touch one object, the later one in the table wins.
//
// The table is applied only while this vehicle is the player vehicle: when the switcher is
// switched on (with the camera's current mode), on its first frame (likewise) and on every camera
// mode change. Without a player camera nothing is applied until the first mode change: no mode
// counts as the default.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Hud {

struct ActivatorObjects {
    // The active state given to every part.
    bool enable = false;
    std::vector<Engine::Ref<Engine::SceneObject>> parts;
};

struct ActivatorList {
    Engine::Vehicle::VehicleCameraMode mode = Engine::Vehicle::VehicleCameraMode::TPS;
    std::vector<ActivatorObjects> objects;
};

class Activator : public Engine::ComponentOf<Activator> {
  public:
    std::vector<ActivatorList> activators;

    void OnFirstFrame() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // The mode of the active player camera; none without one.
    static std::optional<Engine::Vehicle::VehicleCameraMode> CameraMode();
    void Apply(std::optional<Engine::Vehicle::VehicleCameraMode> mode);

    // A copy finds its own controller and listens on its own.
    struct Following {
        // The controller on this object, found on the first frame.
        Engine::Ref<Engine::Vehicle::VehicleController> rController;
        Engine::ListenerId modeChanged;
    };
    Engine::NotCloned<Following> following_;
};

}  // namespace Zelqor::Hud
