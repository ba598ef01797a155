#include "autopilot/pilot_driver.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Autopilot {

using Engine::Vec2;

namespace {

// As the vehicle package lays a bus out: the axles a quarter of the length in from the ends.
constexpr float kWheelbaseShare = 0.52f;
constexpr float kRearAxleShare = 0.25f;

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The fastest speed now from which the vehicle can still slow to every bend's speed ahead
// (and to a standstill at the end when it stops there) at the planned braking.
float SafeSpeed(const DrivingLine& line, float progress, bool stopAtEnd,
                const PilotObstacle& obstacle, const PilotTuning& t) {
    float safe = t.cruiseSpeed;
    const float room = std::max(0.0f, obstacle.distance - t.obstacleGap);
    safe =
        std::min(safe, std::sqrt(obstacle.speed * obstacle.speed + 2 * t.obstacleBraking * room));
    const float reach = 45.0f;
    for (float ahead = 0; ahead < reach; ahead += 2.0f) {
        const float bend = line.CurvatureAhead(progress + ahead, 2.0f);
        if (bend < 1e-3f)
            continue;
        const float bendSpeed = std::sqrt(t.lateralAccel / bend);
        safe = std::min(safe, std::sqrt(bendSpeed * bendSpeed + 2 * t.brakingAccel * ahead));
    }
    if (stopAtEnd) {
        const float remaining = std::max(0.0f, line.Length() - progress - t.stopTolerance);
        safe = std::min(safe, std::max(t.creepSpeed, std::sqrt(2 * t.brakingAccel * remaining)));
    }
    return safe;
}

// The wheel: pure pursuit from the rear axle. The circle through the rear axle, tangent to the
// bus, that passes through the point aimed at is the same whichever way the bus rolls.
float Steer(const DrivingLine& line, float progress, const PilotVehicle& v, float speed) {
    const Vec2 rear = v.position - v.forward * (v.length * kRearAxleShare);
    const float lookahead = std::clamp(3.5f + 0.55f * speed, 4.5f, 10.0f);
    const Vec2 aim = line.PointAt(progress + lookahead);
    Vec2 toAim = aim - rear;
    const float distance = std::max(toAim.Length(), 1.0f);
    toAim = toAim * (1.0f / distance);
    const float alpha = std::atan2(Cross(v.forward, toAim), Dot(v.forward, toAim));
    const float wheelbase = v.length * kWheelbaseShare;
    const float wheel = std::atan(2 * wheelbase * std::sin(alpha) / distance);
    // Positive alpha turns left; the input's positive steer is to the right.
    return std::clamp(-wheel * Engine::kRadToDeg / v.maxSteerDegrees, -1.0f, 1.0f);
}

}  // namespace

PilotControls DriveAlong(const DrivingLine& line, float& progress, const PilotVehicle& v,
                         bool stopAtEnd, const PilotObstacle& obstacle, const PilotTuning& t) {
    PilotControls controls;
    if (line.Empty()) {
        controls.handbrake = 1;
        controls.arrived = true;
        return controls;
    }
    progress = line.Project(v.position, progress - 2.0f, 30.0f);
    const float remaining = line.Length() - progress;
    if (stopAtEnd && remaining <= t.stopTolerance) {
        controls.handbrake = 1;
        controls.arrived = std::fabs(v.speed) < 0.3f;
        return controls;
    }

    const float speed = std::max(v.speed, 0.0f);
    controls.steer = Steer(line, progress, v, speed);

    // The pedals: hold the safe speed; near a standstill the handbrake, not the brake, which
    // would start the bus backwards.
    const float wanted = SafeSpeed(line, progress, stopAtEnd, obstacle, t);
    const float error = wanted - speed;
    if (error > 0) {
        controls.throttle = std::clamp(0.2f + 0.45f * error, 0.0f, 1.0f);
    } else if (speed > 1.0f) {
        controls.brake = std::clamp(-0.35f * error, 0.0f, 1.0f);
    } else if (error < -0.3f) {
        controls.handbrake = 0.5f;
    }
    return controls;
}

PilotControls BackAlong(const DrivingLine& line, float& progress, const PilotVehicle& v,
                        const PilotTuning& t) {
    PilotControls controls;
    if (line.Empty()) {
        controls.handbrake = 1;
        controls.arrived = true;
        return controls;
    }
    progress = line.Project(v.position, progress - 2.0f, 30.0f);
    const float remaining = line.Length() - progress;
    if (remaining <= t.stopTolerance) {
        controls.handbrake = 1;
        controls.arrived = std::fabs(v.speed) < 0.3f;
        return controls;
    }
    const float speed = std::max(-v.speed, 0.0f);
    controls.steer = Steer(line, progress, v, speed);
    const float wanted =
        std::min(t.reverseSpeed, std::max(t.creepSpeed, std::sqrt(2 * t.brakingAccel * remaining)));
    const float error = wanted - speed;
    // Held at a standstill the brake pedal selects reverse and then drives backwards.
    if (error > 0)
        controls.brake = std::clamp(0.2f + 0.45f * error, 0.0f, 1.0f);
    else if (error < -0.3f)
        controls.handbrake = 0.5f;
    return controls;
}

}  // namespace Zelqor::Autopilot
