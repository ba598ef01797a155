#include "game/autopilot/course_driver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Game {

using Engine::Vec2;
using Engine::Vehicle::DrivingInput;
using Engine::Vehicle::VehicleController;

namespace {

// The point steered at lies this far ahead at a standstill, and grows with speed.
constexpr float kLookaheadMin = 5.0f;
constexpr float kLookaheadPerSpeed = 0.8f;
constexpr float kLookaheadMax = 14.0f;
// The speed wanted is the course's at a point this many seconds ahead: the pedals act late.
constexpr float kSpeedPreview = 0.6f;
// Acceleration asked per metre per second of speed error, and what holds a speed against
// rolling resistance and drag.
constexpr float kSpeedGain = 1.0f;
constexpr float kHoldAcceleration = 0.2f;
// Slower than this forwards the brake pedal would select reverse.
constexpr float kLowestBrakingSpeed = 0.8f;
// The end counts as reached this close before it; standing means slower than this.
constexpr float kEndReach = 0.25f;
constexpr float kEndZone = 3.0f;
constexpr float kStanding = 0.15f;

}  // namespace

VehicleGeometry VehicleGeometry::Of(const VehicleController& vehicle) {
    VehicleGeometry geometry;
    float front = 0, rear = 0;
    int fronts = 0, rears = 0;
    for (const Engine::Vehicle::VehicleWheel& wheel : vehicle.wheels) {
        if (wheel.steered) {
            front += wheel.position.z;
            ++fronts;
        } else {
            rear += wheel.position.z;
            ++rears;
        }
    }
    if (fronts > 0 && rears > 0) {
        geometry.rearAxle = rear / static_cast<float>(rears);
        geometry.wheelBase = std::max(front / static_cast<float>(fronts) - geometry.rearAxle, 1.0f);
    }
    const Engine::SceneObject& object = vehicle.Object();
    const Engine::SceneObject* back = nullptr;
    const Engine::SceneObject* nose = nullptr;
    for (const Engine::SceneObject* child : object.Children()) {
        if (child->Tag() == "Back")
            back = child;
        else if (child->Tag() == "Front")
            nose = child;
    }
    if (back && nose)
        geometry.parkingPoint =
            (back->transform.LocalPosition().z + nose->transform.LocalPosition().z) * 0.5f;

    const Engine::Vehicle::VehicleHandling& handling = vehicle.handling;
    geometry.maxSteerAngle = std::max(handling.maxSteerAngle, 1.0f);
    const float mass = std::max(handling.mass, 1.0f);
    geometry.driveAcceleration = std::max(handling.engineForce / mass, 0.1f);
    geometry.brakeAcceleration = std::max(handling.brakeForce / mass, 0.1f);
    geometry.handbrakeAcceleration = std::max(handling.handbrakeForce / mass, 0.1f);
    return geometry;
}

float VehicleGeometry::TurnRadius() const {
    return wheelBase / std::tan(maxSteerAngle * Engine::kDegToRad);
}

VehicleState VehicleState::Of(const VehicleController& vehicle, const VehicleGeometry& geometry) {
    const Engine::Transform& transform = vehicle.Object().transform;
    VehicleState state;
    state.forward = Normalized(Ground(transform.Forward()));
    state.rearAxle = Ground(transform.Position()) + state.forward * geometry.rearAxle;
    state.speed = vehicle.SpeedKmh() / 3.6f;
    return state;
}

CourseDriver::CourseDriver(Course course, Gear gear, const VehicleGeometry& geometry)
    : course_(std::move(course)), gear_(gear), geometry_(geometry) {}

bool CourseDriver::Drive(const VehicleState& state, DrivingInput& input) {
    // Speed in the direction of travel of this gear.
    const float speed = gear_ == Gear::Forward ? state.speed : -state.speed;
    course_.Track(state.rearAxle);
    // Near the end, also when the vehicle has drifted past it beside the line.
    if (course_.Remaining() <= kEndReach ||
        (course_.Remaining() < kEndZone && course_.PastEnd(state.rearAxle) >= -kEndReach))
        stopping_ = true;

    input.steer = Steer(state, speed);
    if (stopping_) {
        // Forwards the brake works until walking pace; then, and in reverse, the handbrake.
        input.throttle = 0;
        input.brake = gear_ == Gear::Forward && speed > kLowestBrakingSpeed ? 1.0f : 0.0f;
        input.handbrake = 1;
        arrived_ = std::fabs(state.speed) < kStanding;
        return arrived_;
    }
    const float ahead = course_.Tracked() + std::max(speed, 0.0f) * kSpeedPreview;
    const float wanted = std::min(course_.SpeedAt(course_.Tracked()), course_.SpeedAt(ahead));
    Pedals(speed, wanted, input);
    return false;
}

float CourseDriver::Steer(const VehicleState& state, float speed) const {
    const float lookahead = std::clamp(kLookaheadMin + kLookaheadPerSpeed * std::fabs(speed),
                                       kLookaheadMin, kLookaheadMax);
    const Vec2 goal = course_.PointAt(course_.Tracked() + lookahead);
    const Vec2 toGoal = goal - state.rearAxle;
    const float reach = Dot(toGoal, toGoal);
    if (reach < 1e-4f)
        return 0;
    // The circle through the rear axle, tangent to the vehicle's axis, that passes through the
    // goal; the same circle serves driving forwards and backing.
    const float curvature = 2.0f * Dot(toGoal, RightOf(state.forward)) / reach;
    const float angle = std::atan(curvature * geometry_.wheelBase) * Engine::kRadToDeg;
    return std::clamp(angle / geometry_.maxSteerAngle, -1.0f, 1.0f);
}

void CourseDriver::Pedals(float speed, float wanted, DrivingInput& input) const {
    const float error = wanted - speed;
    input.throttle = 0;
    input.brake = 0;
    input.handbrake = 0;
    const float drivePedal = std::clamp(
        (kHoldAcceleration + kSpeedGain * error) / geometry_.driveAcceleration, 0.0f, 1.0f);
    const float slowing = std::max(-kSpeedGain * error, 0.0f);
    if (gear_ == Gear::Forward) {
        if (error > -0.2f) {
            input.throttle = std::max(drivePedal, 0.05f);
        } else if (speed > kLowestBrakingSpeed) {
            input.brake = std::clamp(slowing / geometry_.brakeAcceleration, 0.0f, 1.0f);
        } else {
            input.handbrake = std::clamp(slowing / geometry_.handbrakeAcceleration, 0.0f, 1.0f);
        }
        return;
    }
    // In reverse the brake pedal drives; slowing with the throttle would select forwards once
    // the vehicle nearly stands, so the handbrake slows it.
    if (error > -0.2f)
        input.brake = std::max(drivePedal, 0.05f);
    else
        input.handbrake = std::clamp(slowing / geometry_.handbrakeAcceleration, 0.0f, 1.0f);
}

}  // namespace Zelqor::Game
