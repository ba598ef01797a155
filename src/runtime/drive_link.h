// Finds what the player drives this frame, hands it the driver's command, and reports how it is
// going (for the engine hum and for showing the touch controls).
#pragma once

#include "platform/core/world.h"
#include "runtime/input/drive_controls.h"

namespace Engine::Runtime {

struct DriveStatus {
    // A vehicle takes the driver's input right now.
    bool driving = false;
    bool engineRunning = false;
    // Metres a second.
    float speed = 0;
    float throttle = 0;
    // How hard the tyres work sideways, 0..1: the sideways pull of the turn against the grip.
    float cornering = 0;
    // The body's change of speed from contacts in the last physics step (metres a second), and
    // whether that contact wore the body down (VehicleController::WearOf): a bump, felt through
    // the gamepad.
    float bump = 0;
    bool damaging = false;
};

DriveStatus ApplyDriveCommand(World& world, const DriveCommand& command);

}  // namespace Engine::Runtime
