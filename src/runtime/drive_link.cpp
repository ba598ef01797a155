#include "runtime/drive_link.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Engine::Runtime {

namespace {

constexpr float kTyreGrip = 7.8f;  // m/s²

}  // namespace

DriveStatus ApplyDriveCommand(World& world, const DriveCommand& command) {
    DriveStatus status;
    Vehicle::VehicleController* bus = Vehicle::PlayerVehicle::Current();
    if (!bus)
        return status;
    Vehicle::DrivingInput& input = bus->input;
    input.throttle = command.throttle;
    input.brake = command.brake;
    input.steer = command.steer;
    input.handbrake = command.handbrake;
    // Presses add up until the vehicle and its camera take them.
    input.enginePresses += command.enginePresses;
    input.cameraPresses += command.cameraPresses;
    input.leftIndicatorPresses += command.leftIndicatorPresses;
    input.rightIndicatorPresses += command.rightIndicatorPresses;
    input.hazardPresses += command.hazardPresses;
    status.driving = bus->controlEnabled && !world.Time().Stopped();
    status.engineRunning = bus->engineOn;
    status.speed = std::fabs(bus->SpeedKmh()) / 3.6f;
    status.throttle = bus->controlEnabled ? command.throttle : 0;
    if (const Rigidbody* body = bus->Body()) {
        status.bump = body->LastContactImpulse() / std::max(1.0f, body->mass);
        status.damaging = bus->WearOf(body->LastContactImpulse()) > 0;
        // The sideways pull of the turn (speed times the turning rate) against a bus tyre's
        // grip of about 0.8 g.
        const float pull = std::fabs(status.speed * body->AngularVelocity().y);
        status.cornering = std::clamp(pull / kTyreGrip, 0.0f, 1.0f);
    }
    return status;
}

}  // namespace Engine::Runtime
