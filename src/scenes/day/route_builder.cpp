#include "scenes/day/route_builder.h"

#include <algorithm>
#include <cmath>

#include "menus/rotator.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "routes/clear_of_vehicle.h"
#include "routes/route_trail.h"
#include "scenes/kit/build/mesh_batch.h"
#include "scenes/kit/build/shapes.h"
#include "scenes/kit/town/road_network.h"

namespace Zelqor::Scenes {

using Engine::Mesh;
using Engine::SceneObject;
using WaypointType = Zelqor::Routes::Waypoint::WaypointType;

namespace {

using Engine::Vec2;
using Engine::Vec3;

const Engine::Color kWhite = Engine::Color::White();

std::shared_ptr<const Engine::MeshGeometry> Chevrons() {
    MeshBatch batch;
    for (float z : {-0.9f, 0.7f}) {
        for (float side : {-1.0f, 1.0f})
            batch.Flat({side * 0.55f, z}, {0.42f, 1.7f}, 0, side * -48, kWhite);
    }
    return batch.Finish();
}

// L-shaped corners at the four corners of a bay of the given size, just outside its lines.
std::shared_ptr<const Engine::MeshGeometry> BayCorners(Vec2 bay) {
    MeshBatch batch;
    const float arm = std::min(bay.x, bay.y) * 0.45f, width = 0.35f;
    const Vec2 half = bay * 0.5f + Vec2{0.6f, 0.6f};
    for (float sx : {-1.0f, 1.0f}) {
        for (float sz : {-1.0f, 1.0f}) {
            const Vec2 corner{half.x * sx, half.y * sz};
            batch.Flat(corner - Vec2{sx * arm / 2, 0}, {arm, width}, 0, 0, kWhite);
            batch.Flat(corner - Vec2{0, sz * arm / 2}, {width, arm}, 0, 0, kWhite);
        }
    }
    return batch.Finish();
}

// An arrow pointing down, its tip at the origin: a shaft and a stepped head, square in plan.
std::shared_ptr<const Engine::MeshGeometry> TargetArrow() {
    MeshBatch batch;
    batch.Box({0, 2.3f, 0}, {0.5f, 1.8f, 0.5f}, 0, kWhite, true);
    const float steps[][2] = {{1.6f, 1.2f}, {1.1f, 0.75f}, {0.6f, 0.3f}};
    for (const auto& step : steps)
        batch.Box({0, step[1], 0}, {step[0], 0.45f, step[0]}, 0, kWhite, true);
    return batch.Finish();
}

}  // namespace

RouteLooks::RouteLooks(Vec2 bay)
    : dot(Glowing("Route dot", Engine::Color::White())),
      arrow(Glowing("Route arrow", Engine::Color::FromBytes(80, 200, 255))),
      start(Glowing("Route start", Engine::Color{0.2f, 0.9f, 0.4f, 0.7f})),
      end(Glowing("Route end", Engine::Color{1.0f, 0.35f, 0.25f, 0.8f})),
      passed(Engine::Color::FromBytes(40, 200, 90)),
      chevrons(Chevrons()),
      bayCorners(BayCorners(bay)),
      targetArrow(TargetArrow()) {}

namespace {

// The line's pieces are short, so that it fades smoothly along the road. It is a band as wide
// as a third of the lane, wide enough to read from the driver's seat a hundred metres ahead,
// and it lies just under the road's paint (the town's markings sit at 0.035 m): the centre line,
// the stop lines and the zebras stay drawn over it.
constexpr float kTrailPiece = 8.0f;
constexpr float kTrailWidth = 1.6f;
constexpr float kTrailHeight = 0.026f;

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

// The bay framed by glowing corners on the road; the end's has an arrow turning over it that
// can be seen from streets away.
SceneObject& Target(Engine::World& world, SceneObject& parent, const char* name, bool arrow,
                    const std::shared_ptr<Engine::Material>& material, const RouteLooks& looks) {
    SceneObject& target =
        Shape(world, name, &parent, Mesh::Custom(looks.bayCorners), {0, 0.07f, 0}, material);
    // The arrow hangs over the bay's middle: it steps aside while the bus is in the bay.
    if (arrow) {
        SceneObject& marker =
            Shape(world, "Arrow", &target, Mesh::Custom(looks.targetArrow), {0, 6.5f, 0}, material);
        marker.AddComponent<Zelqor::Routes::ClearOfVehicle>();
        auto& spin = marker.AddComponent<Zelqor::Menus::Rotator>();
        spin.dir = {0, 1, 0};
        spin.speed = 60;
    }
    return target;
}

// The line along the route, in pieces of at most kTrailPiece metres, each with a material of
// its own that the trail fades. A turn's arrow goes with the line between its pieces: it is
// never driven over as a dot is, so without the trail it would stay on the road behind the bus
// once the turn is taken.
void Trail(Engine::World& world, SceneObject& route, const std::vector<RouteWaypoint>& steps,
           Zelqor::Routes::WaypointsContainer& container,
           const std::vector<SceneObject*>& turnArrows) {
    SceneObject& line = world.CreateObject("Trail", &route);
    auto& trail = route.AddComponent<Zelqor::Routes::RouteTrail>();
    trail.route = container;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        if (i < turnArrows.size() && turnArrows[i]) {
            trail.pieces.emplace_back(*turnArrows[i]);
            trail.pieceFrom.push_back(static_cast<int>(i));
            trail.pieceLength.push_back(0);
        }
        const Vec3 a = steps[i].position, b = steps[i + 1].position;
        const Vec2 span{b.x - a.x, b.z - a.z};
        const float length = span.Length();
        const int count = std::max(1, static_cast<int>(std::ceil(length / kTrailPiece)));
        const float piece = length / static_cast<float>(count);
        for (int k = 0; k < count; ++k) {
            const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(count);
            const Vec3 at{a.x + span.x * t, kTrailHeight, a.z + span.y * t};
            SceneObject& object =
                Shape(world, "Trail piece", &line, Mesh::Box({kTrailWidth, 0.01f, piece}), at,
                      Glowing("Route trail", Engine::Color{1, 1, 1, 0}), HeadingOf(span));
            object.GetComponent<Engine::MeshRenderer>()->castShadows = false;
            object.SetActive(false);
            trail.pieces.emplace_back(object);
            trail.pieceFrom.push_back(static_cast<int>(i));
            trail.pieceLength.push_back(piece);
        }
    }
}

}  // namespace

Zelqor::Routes::WaypointsContainer& BuildRoute(Engine::World& world, const std::string& name,
                                               const std::vector<RouteWaypoint>& route,
                                               const RouteLooks& looks, SceneObject* parent) {
    SceneObject& object = world.CreateObject(name, parent);
    auto& container = object.AddComponent<Zelqor::Routes::WaypointsContainer>();
    int n = 0;
    std::vector<SceneObject*> turnArrows;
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
        waypoint.start = &Target(world, point, "Start", false, looks.start, looks);
        waypoint.end = &Target(world, point, "End", true, looks.end, looks);
        waypoint.point =
            &Shape(world, "Point", &point, Mesh::Custom(looks.chevrons), {0, 0.06f, 0}, looks.dot);
        turnArrows.push_back(step.kind == WaypointKind::Forward ? waypoint.forward.Get() : nullptr);
    }
    Trail(world, object, route, container, turnArrows);
    return container;
}

}  // namespace Zelqor::Scenes
