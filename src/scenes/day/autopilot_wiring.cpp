#include "scenes/day/autopilot_wiring.h"

#include "scenes/town/route_planner.h"

namespace Zelqor::Scenes {

Game::Autopilot::Planner RoadPlanner(std::shared_ptr<const RoadNetwork> roads,
                                     std::map<const Game::BusStop*, StreetSpot> stops) {
    return [roads = std::move(roads), stops = std::move(stops)](
               Engine::Vec3 from, float yaw, const Game::BusStop& to) -> std::vector<Engine::Vec2> {
        const auto target = stops.find(&to);
        const auto here = roads->Locate(from, yaw);
        if (target == stops.end() || !here)
            return {};
        const auto way = FindWay(*roads, *here, roads->BaySpot(target->second));
        if (!way)
            return {};
        return DrivingLine(*roads, *way).Sample(2.0f);
    };
}

void AddAutopilot(Engine::World& world, const SceneOptions& options, const DayHud& hud,
                  Game::Autopilot::Planner planner) {
    auto& pilot = world.CreateObject("Autopilot").AddComponent<Game::Autopilot>();
    pilot.trips = options.autopilotTrips;
    pilot.report = options.autopilotReport;
    pilot.planDrive = std::move(planner);
    pilot.nextLevelButton = hud.nextLevel;
    pilot.successInfiniteButton = hud.successInfinite;
    pilot.playTripButton = hud.playTrip;
    pilot.openFuelButton = hud.openFuel;
    pilot.paidFuelButton = hud.paidFuel;
    pilot.freeFuelButton = hud.freeFuel;
    pilot.closeFuelButton = hud.closeFuel;
}

}  // namespace Zelqor::Scenes
