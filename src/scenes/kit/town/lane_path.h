// A driving line: straight pieces and circular arcs joined end to end, measured by distance
// along it. Routes are laid out on it and the autopilot follows it.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace Zelqor::Scenes {

struct PathPiece {
    bool arc = false;
    // Straight: from a to b.
    Engine::Vec2 a, b;
    // Arc: around centre, from startAngle (radians, 0 along +x, growing towards +z) by sweep
    // (positive: a left turn).
    Engine::Vec2 centre;
    float radius = 0;
    float startAngle = 0;
    float sweep = 0;

    float Length() const;
    Engine::Vec2 PointAt(float distance) const;
    Engine::Vec2 DirectionAt(float distance) const;
};

class LanePath {
  public:
    void AddStraight(Engine::Vec2 from, Engine::Vec2 to);
    void AddArc(Engine::Vec2 centre, float radius, float startAngle, float sweep);

    const std::vector<PathPiece>& Pieces() const { return pieces_; }
    float Length() const { return length_; }
    // Clamped to the ends.
    Engine::Vec2 PointAt(float distance) const;
    Engine::Vec2 DirectionAt(float distance) const;
    // Points every step metres from start to end, both included.
    std::vector<Engine::Vec2> Sample(float step) const;

  private:
    // The piece holding distance, and the distance into it.
    const PathPiece& Locate(float distance, float& into) const;

    std::vector<PathPiece> pieces_;
    std::vector<float> starts_;
    float length_ = 0;
};

}  // namespace Zelqor::Scenes
