// A route as a scene object: a WaypointsContainer whose children are the route's waypoints in
// driving order, each with its trigger volume across the lane and its five markers (chevrons on
// the road, two arrows, the start and the end target), of which the waypoint shows one; and the
// line painted along the lanes between them, fading ahead of the bus (routes/route_trail.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_geometry.h"
#include "routes/waypoints_container.h"
#include "scenes/kit/data/game_data.h"

namespace Zelqor::Scenes {

struct RouteLooks {
    // One dot material for every route: while no point has been passed they all share it, and
    // the waypoints turn it white on set-up.
    std::shared_ptr<Engine::Material> dot;
    std::shared_ptr<Engine::Material> arrow;
    std::shared_ptr<Engine::Material> start;
    std::shared_ptr<Engine::Material> end;
    // A passed dot's colour.
    Engine::Color passed;
    // Shared by every marker of their kind: two chevrons pointing along the lane; the corners
    // of a bay, painted round it; an arrow hanging over the end bay, pointing down at it.
    std::shared_ptr<const Engine::MeshGeometry> chevrons;
    std::shared_ptr<const Engine::MeshGeometry> bayCorners;
    std::shared_ptr<const Engine::MeshGeometry> targetArrow;
    // bay: the size of the bays the targets frame.
    explicit RouteLooks(Engine::Vec2 bay = {4, 16});
};

Zelqor::Routes::WaypointsContainer& BuildRoute(Engine::World& world, const std::string& name,
                                               const std::vector<RouteWaypoint>& route,
                                               const RouteLooks& looks,
                                               Engine::SceneObject* parent);

}  // namespace Zelqor::Scenes
