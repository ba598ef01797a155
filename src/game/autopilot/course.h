// A course: the line on the ground that the autopilot keeps its vehicle's rear axle on, with the
// speed allowed at every point, measured by distance along it.
//
// The line is resampled about every metre. The speed at a point is the lowest of: the cruise
// speed, the cap of the stretch it lies on, the speed at which the turn there can be taken with
// the allowed sideways acceleration, and the speed from which every later limit can still be met
// with the planned braking; the end is a stop.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/math.h"

namespace Zelqor::Game {

// How the autopilot drives, in metres and seconds.
struct DrivingStyle {
    // On straights: about 43 km/h, a town speed that leaves room to brake for any turn.
    float cruiseSpeed = 12.0f;
    // Sideways in turns; a bus full of standing passengers takes little more.
    float turnAcceleration = 1.5f;
    // Planned braking; the brakes give several times more.
    float braking = 1.2f;
    // Over the straight stretch into a bay, so that the bus lines up with it and stops on the
    // mark.
    float approachSpeed = 3.5f;
    float approachLength = 25.0f;
    float reverseSpeed = 2.0f;
};

// A point of the line to follow, and a cap on the speed from here to the next point.
struct CoursePoint {
    Engine::Vec2 at;
    float maxSpeed = std::numeric_limits<float>::max();
};

class Course {
  public:
    Course() = default;
    // A line of fewer than two distinct points is a course of length 0 at that point.
    Course(const std::vector<CoursePoint>& line, float cruiseSpeed, float turnAcceleration,
           float braking);

    bool Empty() const { return points_.empty(); }
    float Length() const { return length_; }
    // On the line; beyond its ends, on the straight continuation of its first or last piece.
    Engine::Vec2 PointAt(float distance) const;
    Engine::Vec2 DirectionAt(float distance) const;
    float SpeedAt(float distance) const;
    const std::vector<Engine::Vec2>& Points() const { return points_; }

    // Follows a vehicle along the line: the distance of the point nearest to position, searched
    // from a little behind the last one found to `window` metres past it, so that a line that
    // crosses itself is followed in order. The distance never goes back by more than a metre.
    float Track(Engine::Vec2 position, float window = 15.0f);
    float Tracked() const { return tracked_; }
    float Remaining() const { return length_ - tracked_; }
    // How far position lies past the end, along the last piece (negative before the end).
    float PastEnd(Engine::Vec2 position) const;
    // How far position lies to the right of the line at the tracked point.
    float SidewaysOffset(Engine::Vec2 position) const;

  private:
    // The piece holding distance and the share of the way along it.
    size_t Piece(float distance, float& share) const;
    void PlanSpeeds(const std::vector<float>& caps, float cruiseSpeed, float turnAcceleration,
                    float braking);

    std::vector<Engine::Vec2> points_;
    std::vector<float> distances_;
    std::vector<float> speeds_;
    float length_ = 0;
    float tracked_ = 0;
};

// Helpers for plane geometry on the ground (x, z).
inline Engine::Vec2 Ground(Engine::Vec3 v) {
    return {v.x, v.z};
}
inline float Dot(Engine::Vec2 a, Engine::Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline Engine::Vec2 Normalized(Engine::Vec2 v) {
    const float length = v.Length();
    return length > 1e-6f ? v * (1.0f / length) : Engine::Vec2{0, 1};
}
// The right-hand side of a driver facing direction (x east, z north: facing north, right is east).
inline Engine::Vec2 RightOf(Engine::Vec2 direction) {
    return {direction.y, -direction.x};
}
// Heading in degrees: 0 facing +z, 90 facing +x.
inline float HeadingDegrees(Engine::Vec2 direction) {
    return std::atan2(direction.x, direction.y) * Engine::kRadToDeg;
}
inline Engine::Vec2 HeadingDirection(float degrees) {
    const float radians = degrees * Engine::kDegToRad;
    return {std::sin(radians), std::cos(radians)};
}

}  // namespace Zelqor::Game
