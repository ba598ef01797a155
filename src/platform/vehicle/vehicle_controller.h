// The vehicle package's per-vehicle controller, as the game sees it.
#pragma once

#include "platform/core/component.h"

namespace Engine::Vehicle {

class VehicleController : public ComponentOf<VehicleController, Behaviour> {
  public:
    // The driver's input moves the vehicle only while true.
    bool controlEnabled = true;
    // In the package's fuel unit.
    float fuelLevel = 100.0f;
    float fuelCapacity = 100.0f;
    // No damage on the body.
    bool isRepaired = true;
    // Set true to have the body restored; the package then clears it and sets isRepaired.
    bool repairRequested = false;
    // 0 released to 1 full.
    float handbrake = 0.0f;
    bool engineOn = false;

    // Starts the engine after a short start (under a second).
    void TurnEngineOn();
    // Starts the engine at once.
    void TurnEngineOnImmediate();
    void TurnEngineOff();
};

// The package's current player vehicle, or none.
class PlayerVehicle {
  public:
    static VehicleController* Current();
    static void Set(VehicleController* vehicle);
};

}  // namespace Engine::Vehicle
