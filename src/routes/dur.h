// A zone reaction for the vehicle it names: running into an obstacle zone (tagged "engel2")
// pulls that vehicle's handbrake, and reaching a parking zone (tagged "park") shows finish and
// hides yonet. Only the start of a contact counts; leaving a zone undoes nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/physics/collider.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Routes {

class dur : public Engine::ComponentOf<dur> {
  public:
    // The vehicle whose handbrake is pulled.
    Engine::Ref<Engine::Vehicle::VehicleController> muhtardur;
    // Shown on reaching a parking zone.
    Engine::Ref<Engine::SceneObject> finish;
    // Hidden on reaching a parking zone.
    Engine::Ref<Engine::SceneObject> yonet;
    // Set in the scene; nothing here reads it.
    Engine::Ref<Engine::SceneObject> son;

    void OnTriggerEnter(Engine::Collider& other) override;
};

}  // namespace Zelqor::Routes
