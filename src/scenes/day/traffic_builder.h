// The driving scene's traffic: the car kinds and their models, the people's looks, the traffic
// lights at the junctions the town file names, and the TownTraffic that runs them.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/world.h"
#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/road_network.h"
#include "traffic/town_traffic.h"

namespace Zelqor::Scenes {

// The buildings as the traffic's sight knows them: what hides a side street from the camera.
std::vector<Traffic::SightBlock> SightBlocksOf(const std::vector<Building>& buildings);

// Inside world.Build. seed makes the traffic repeat; forced overrides the setting for the run.
Traffic::TownTraffic& BuildTraffic(Engine::World& world, const GameData& data,
                                   const RoadNetwork& roads, uint64_t seed,
                                   std::optional<Traffic::TrafficDensity> forced);

}  // namespace Zelqor::Scenes
