// How the autopilot gets from one place to another: a way finder gives the line to drive as
// points on the ground. The scene supplies one that keeps to the town's roads
// (scenes/town/town_ways.h); the two here need no roads.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/math.h"

namespace Zelqor::Game {

// A place and the heading there, in degrees: 0 facing +z, 90 facing +x.
struct GroundPose {
    Engine::Vec3 position;
    float yaw = 0;
};

// The line from from to to, in driving order, ending at to; empty when no way leads there.
// The line may start abeam from rather than on it (a lane's centre beside a bay).
using WayFinder =
    std::function<std::vector<Engine::Vec3>(const GroundPose& from, const GroundPose& to)>;

// The straight line: for tests, and for places in sight of each other.
WayFinder StraightWay();

// The shortest forward drive over open, empty ground that leaves from in its heading and
// arrives at to in its heading, turning on circles of turnRadius joined by a straight line.
WayFinder OpenGroundWay(float turnRadius);

}  // namespace Zelqor::Game
