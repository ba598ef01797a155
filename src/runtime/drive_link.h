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
};

DriveStatus ApplyDriveCommand(World& world, const DriveCommand& command);

}  // namespace Engine::Runtime
