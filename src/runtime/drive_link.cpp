#include "runtime/drive_link.h"

#include <cmath>

#include "runtime/demo/demo_behaviours.h"

namespace Engine::Runtime {

DriveStatus ApplyDriveCommand(World& world, const DriveCommand& command) {
    DriveStatus status;
    if (DemoBus* bus = world.FindOfType<DemoBus>(); bus && bus->IsActiveAndEnabled()) {
        bus->command = command;
        status.driving = world.Time().timeScale > 0;
        status.engineRunning = true;
        status.speed = std::fabs(bus->speed);
        status.throttle = command.throttle;
    }
    return status;
}

}  // namespace Engine::Runtime
