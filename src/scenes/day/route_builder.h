// A route as a scene object: a WaypointsContainer whose children are the route's waypoints in
// driving order, each with its trigger volume across the lane and its five markers (a white dot
// on the road, two arrows, the start and the end beacon), of which the waypoint shows one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "routes/waypoints_container.h"
#include "scenes/kit/data/game_data.h"

namespace Zelqor::Scenes {

struct RouteLooks {
    // One dot material for every route: while no dot has been passed they all share it, and
    // the waypoints turn it white on set-up.
    std::shared_ptr<Engine::Material> dot;
    std::shared_ptr<Engine::Material> arrow;
    std::shared_ptr<Engine::Material> start;
    std::shared_ptr<Engine::Material> end;
    // A passed dot's colour.
    Engine::Color passed;
    RouteLooks();
};

// Dots wide enough to read on the minimap.
inline constexpr float kDotRadius = 1.6f;

Zelqor::Routes::WaypointsContainer& BuildRoute(Engine::World& world, const std::string& name,
                                               const std::vector<RouteWaypoint>& route,
                                               const RouteLooks& looks,
                                               Engine::SceneObject* parent);

}  // namespace Zelqor::Scenes
