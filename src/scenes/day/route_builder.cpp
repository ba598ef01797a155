#include "scenes/day/route_builder.h"

#include "platform/physics/collider.h"
#include "routes/clear_of_vehicle.h"
#include "scenes/kit/build/shapes.h"

namespace Zelqor::Scenes {

using Engine::Mesh;
using Engine::SceneObject;
using WaypointType = Zelqor::Routes::Waypoint::WaypointType;

RouteLooks::RouteLooks()
    : dot(Glowing("Route dot", Engine::Color::White())),
      arrow(Glowing("Route arrow", Engine::Color::FromBytes(80, 200, 255))),
      start(Glowing("Route start", Engine::Color{0.2f, 0.9f, 0.4f, 0.5f})),
      end(Glowing("Route end", Engine::Color{1.0f, 0.35f, 0.25f, 0.5f})),
      passed(Engine::Color::FromBytes(40, 200, 90)) {}

namespace {

WaypointType TypeOf(WaypointKind kind) {
    switch (kind) {
        case WaypointKind::Point:
            return WaypointType::Point;
        case WaypointKind::Forward:
            return WaypointType::Forward;
        case WaypointKind::Backward:
            return WaypointType::Backward;
        case WaypointKind::Start:
            return WaypointType::Start;
        case WaypointKind::End:
            return WaypointType::End;
    }
    return WaypointType::Point;
}

// A flat arrow on the road pointing along the waypoint's heading (or against it).
SceneObject& Arrow(Engine::World& world, SceneObject& parent, const char* name, float heading,
                   const RouteLooks& looks) {
    SceneObject& arrow = Placed(world, name, &parent, {0, 0.06f, 0}, heading);
    Shape(world, "Shaft", &arrow, Mesh::Box({0.5f, 0.02f, 3.0f}), {0, 0, -0.5f}, looks.arrow);
    Shape(world, "Head", &arrow, Mesh::Box({0.5f, 0.02f, 1.8f}), {-0.45f, 0, 1.0f}, looks.arrow,
          -45);
    Shape(world, "Head", &arrow, Mesh::Box({0.5f, 0.02f, 1.8f}), {0.45f, 0, 1.0f}, looks.arrow, 45);
    return arrow;
}

// A glowing ring on the road round the bay's centre; the end's has a tall beam over it that
// can be seen from streets away.
SceneObject& Beacon(Engine::World& world, SceneObject& parent, const char* name, float beam,
                    const std::shared_ptr<Engine::Material>& material) {
    SceneObject& beacon =
        Shape(world, name, &parent, Mesh::Cylinder(2.2f, 0.03f), {0, 0.07f, 0}, material);
    // The beam stands in the bay's middle: it steps aside while the bus is in the bay.
    if (beam > 0)
        Shape(world, "Beam", &beacon, Mesh::Cylinder(0.25f, beam), {0, beam / 2, 0}, material)
            .AddComponent<Zelqor::Routes::ClearOfVehicle>();
    return beacon;
}

}  // namespace

Zelqor::Routes::WaypointsContainer& BuildRoute(Engine::World& world, const std::string& name,
                                               const std::vector<RouteWaypoint>& route,
                                               const RouteLooks& looks, SceneObject* parent) {
    SceneObject& object = world.CreateObject(name, parent);
    auto& container = object.AddComponent<Zelqor::Routes::WaypointsContainer>();
    int n = 0;
    for (const RouteWaypoint& step : route) {
        SceneObject& point =
            Placed(world, "Waypoint " + std::to_string(n++), &object, step.position, step.yaw);
        // Across the lane and a little into the next: a bus that keeps to its lane, or swings
        // out round a corner, drives through it.
        auto& volume = point.AddComponent<Engine::BoxCollider>();
        volume.isTrigger = true;
        volume.size = {7, 3, 4};
        volume.center = {0, 1.5f, 0};
        auto& waypoint = point.AddComponent<Zelqor::Routes::Waypoint>();
        waypoint.type = TypeOf(step.kind);
        waypoint.isInBusStop = step.kind == WaypointKind::Start || step.kind == WaypointKind::End;
        waypoint.pointColor = looks.passed;
        waypoint.container = container;
        waypoint.forward = &Arrow(world, point, "Forward", 0, looks);
        waypoint.backward = &Arrow(world, point, "Backward", 180, looks);
        waypoint.start = &Beacon(world, point, "Start", 0, looks.start);
        waypoint.end = &Beacon(world, point, "End", 14, looks.end);
        waypoint.point = &Shape(world, "Point", &point, Mesh::Cylinder(kDotRadius, 0.02f),
                                {0, 0.06f, 0}, looks.dot);
    }
    return container;
}

}  // namespace Zelqor::Scenes
