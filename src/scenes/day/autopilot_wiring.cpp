/*
 * Connects the autopilot to the town through callbacks. RoadPlanner makes the function that turns
 * a position and a stop into points to drive along, and AddAutopilot stores it in the component
 * beside the HUD's buttons and two questions to the traffic.
 */
#include "scenes/day/autopilot_wiring.h"

#include "scenes/kit/town/route_planner.h"

namespace Zelqor::Scenes {

Zelqor::Autopilot::Autopilot::Planner RoadPlanner(
    std::shared_ptr<const RoadNetwork> roads,
    std::map<const Zelqor::Routes::BusStop*, StreetSpot> stops) {
    // The function owns its stop map and a share of the network, so both outlive the scene
    // building. Stops are found by address: the stop asked for must be the very object the map was
    // filled with.
    return [roads = std::move(roads), stops = std::move(stops)](
               Engine::Vec3 from, float yaw,
               const Zelqor::Routes::BusStop& to) -> std::vector<Engine::Vec2> {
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
                  Zelqor::Autopilot::Autopilot::Planner planner, Traffic::TownTraffic& traffic) {
    auto& pilot = world.CreateObject("Autopilot").AddComponent<Zelqor::Autopilot::Autopilot>();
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
    const Engine::Ref<Traffic::TownTraffic> town = &traffic;
    pilot.obstacleAhead = [town](const std::vector<Engine::Vec2>& ahead) {
        const Traffic::TownTraffic* cars = town.Get();
        // With the traffic gone, a default Leader supplies the gap and speed, and the collision
        // count below falls back to 0.
        const Traffic::Leader leader = cars ? cars->ClearAheadOfBus(ahead) : Traffic::Leader{};
        return Zelqor::Autopilot::PilotObstacle{leader.gap, leader.speed};
    };
    pilot.collisions = [town] { return town.Get() ? town.Get()->Collisions() : 0; };
}

}  // namespace Zelqor::Scenes
