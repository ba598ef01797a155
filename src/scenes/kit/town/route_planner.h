// The way along the roads from one spot to another, and a route laid on it.
//
// A way is a chain of lanes: no U-turns, every turn at a node onto another street; the shortest
// by driving distance, each turn counted as kTurnCost metres more, so that of two ways about as
// long the one with fewer turns wins.
//
// A route laid on a way (LayRoute): a Start marker in the start bay, Point waypoints about
// every 25 m along the lane in driving order (none in the first 14 m, where the bus stands at
// the start), at each turn a Point where the arc begins, a Forward arrow halfway round and a
// Point where it ends, and an End marker in the end bay.
#pragma once

#include <optional>
#include <vector>

#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/lane_path.h"
#include "scenes/kit/town/road_network.h"

namespace Zelqor::Scenes {

struct Way {
    LaneSpot from;
    LaneSpot to;
    std::vector<Lane> lanes;  // from.lane first, to.lane last
    float length = 0;         // along the streets, node centre to node centre
};

inline constexpr float kTurnCost = 10.0f;
inline constexpr float kWaypointSpacing = 25.0f;
inline constexpr float kStartClearance = 14.0f;

// None when no way leads there.
std::optional<Way> FindWay(const RoadNetwork& roads, const LaneSpot& from, const LaneSpot& to);

// The lane centre line of the way, from abeam from to abeam to.
LanePath DrivingLine(const RoadNetwork& roads, const Way& way);

std::vector<RouteWaypoint> LayRoute(const RoadNetwork& roads, const Way& way, const Pose& startBay,
                                    const Pose& endBay, float spacing = kWaypointSpacing);

}  // namespace Zelqor::Scenes
