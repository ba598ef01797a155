// The town's streets turned into the map the traffic drives on: a lane for each street and
// direction (its straight part, between the junctions' stop lines), a connector for each way
// through each junction (straight on, or round the corner on the same arcs the bus's routes
// use), the zebras across the lanes, the pavements beside them, and the stretches beside the bus
// bays where no car stops.
#pragma once

#include <vector>

#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/road_network.h"
#include "traffic/street_map.h"

namespace Zelqor::Scenes {

// The index of a lane's way in the map.
int TrafficLane(Lane lane);

Traffic::StreetMap BuildStreetMap(const RoadNetwork& roads, const std::vector<StopPlace>& places);

}  // namespace Zelqor::Scenes
