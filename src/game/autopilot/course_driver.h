// Drives a vehicle along a course by its input axes only, one physics step at a time: steers
// its rear axle onto the line (pure pursuit: the circle through a point a little way ahead on
// the line), holds the course's speed with throttle and brake, and at the end stops and pulls
// the handbrake. A course can be driven forwards or in reverse.
//
// The vehicle package's pedals: the brake held at a standstill selects reverse and the throttle
// forwards; in reverse the pedals swap. So the driver never brakes below walking pace (that
// would select reverse) and slows in reverse with the handbrake.
#pragma once

#include "game/autopilot/course.h"
#include "platform/vehicle/driving_input.h"

namespace Engine::Vehicle {
class VehicleController;
}

namespace Zelqor::Game {

// What the driver needs to know of a vehicle, from its wheels, markers and handling.
struct VehicleGeometry {
    // Along the vehicle's forward axis from its origin: the rear axle (behind: negative), and
    // the point that goes on a bay's centre (midway between the "Back" and "Front" markers).
    float rearAxle = -3.0f;
    float parkingPoint = 0.0f;
    float wheelBase = 6.2f;
    // Degrees at full lock.
    float maxSteerAngle = 28.0f;
    // Metres per second squared at full throttle, full brake, full handbrake.
    float driveAcceleration = 1.3f;
    float brakeAcceleration = 5.0f;
    float handbrakeAcceleration = 3.3f;

    static VehicleGeometry Of(const Engine::Vehicle::VehicleController& vehicle);
    // Radius of the tightest circle the rear axle can drive.
    float TurnRadius() const;
};

// Where the vehicle is, as the driver sees it.
struct VehicleState {
    Engine::Vec2 rearAxle;
    Engine::Vec2 forward;
    // Along forward, negative when rolling backwards; metres per second.
    float speed = 0;

    static VehicleState Of(const Engine::Vehicle::VehicleController& vehicle,
                           const VehicleGeometry& geometry);
};

class CourseDriver {
  public:
    enum class Gear { Forward, Reverse };

    CourseDriver(Course course, Gear gear, const VehicleGeometry& geometry);

    // One physics step: fills throttle, brake, steer and handbrake. True once the vehicle
    // stands at the course's end.
    bool Drive(const VehicleState& state, Engine::Vehicle::DrivingInput& input);

    const Course& GetCourse() const { return course_; }
    Gear GetGear() const { return gear_; }
    bool Arrived() const { return arrived_; }

  private:
    float Steer(const VehicleState& state, float speed) const;
    void Pedals(float speed, float wanted, Engine::Vehicle::DrivingInput& input) const;

    Course course_;
    Gear gear_;
    VehicleGeometry geometry_;
    bool stopping_ = false;
    bool arrived_ = false;
};

}  // namespace Zelqor::Game
