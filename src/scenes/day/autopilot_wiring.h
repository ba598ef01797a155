// Gives the driving scene's autopilot what it needs from the town: the way along the roads to
// a stop, and the controls it presses.
#pragma once

#include <map>
#include <memory>

#include "autopilot/autopilot.h"
#include "scenes/day/hud_builder.h"
#include "scenes/kit/scene_options.h"
#include "scenes/kit/town/road_network.h"
#include "traffic/town_traffic.h"

namespace Zelqor::Scenes {

// From where the vehicle stands (it must be on a lane, facing along it) to a stop's bay: the
// lane centre line along the way, every 2 m. Empty off the roads or for a stop not listed.
Zelqor::Autopilot::Autopilot::Planner RoadPlanner(
    std::shared_ptr<const RoadNetwork> roads,
    std::map<const Zelqor::Routes::BusStop*, StreetSpot> stops);

// Inside world.Build. The autopilot keeps to the traffic's rules.
void AddAutopilot(Engine::World& world, const SceneOptions& options, const DayHud& hud,
                  Zelqor::Autopilot::Autopilot::Planner planner, Traffic::TownTraffic& traffic);

}  // namespace Zelqor::Scenes
