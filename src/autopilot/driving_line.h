// A line for the autopilot to drive along: points on the ground joined by straight pieces,
// measured by distance from the first. It knows where along it a position is, which point lies
// some metres further on, and how sharply it bends ahead.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace Zelqor::Autopilot {

class DrivingLine {
  public:
    DrivingLine() = default;
    // Points closer than 0.05 m to the one before are dropped.
    explicit DrivingLine(const std::vector<Engine::Vec2>& points);

    bool Empty() const { return points_.size() < 2; }
    float Length() const { return distances_.empty() ? 0 : distances_.back(); }
    Engine::Vec2 PointAt(float distance) const;
    // Unit direction of the piece at distance.
    Engine::Vec2 DirectionAt(float distance) const;
    // The distance along the line of the point nearest to position, searched from `from` to
    // `from + window`, so that a line that passes a place twice is followed in order.
    float Project(Engine::Vec2 position, float from, float window) const;
    // The largest turn per metre (radians) between distance and distance + reach, measured
    // over `span` metres at a time, so that short kinks do not count for more than they are.
    float CurvatureAhead(float distance, float reach, float span = 8.0f) const;

  private:
    size_t PieceAt(float distance) const;

    std::vector<Engine::Vec2> points_;
    std::vector<float> distances_;
};

}  // namespace Zelqor::Autopilot
