// Small routes built in code: containers with waypoints that carry their five markers, the point
// markers drawing with one shared dot material, as the town's routes are authored.
#pragma once

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Routes::Testing {

class RouteFixture {
  public:
    Engine::World world;
    std::shared_ptr<Engine::Material> dotMaterial = Engine::Material::Create("Dot");

    WaypointsContainer& AddContainer(const std::string& name,
                                     Engine::SceneObject* parent = nullptr) {
        return world.CreateObject(name, parent).AddComponent<WaypointsContainer>();
    }

    // Call inside world.Build so that the fields are in place before the waypoint's hooks run.
    Waypoint& AddWaypoint(Engine::SceneObject& parent, const std::string& name,
                          Waypoint::WaypointType type = Waypoint::WaypointType::Point,
                          Engine::Color pointColor = Engine::Color::Red()) {
        Engine::SceneObject& object = world.CreateObject(name, &parent);
        auto& trigger = object.AddComponent<Engine::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {4, 2, 4};
        auto& waypoint = object.AddComponent<Waypoint>();
        waypoint.type = type;
        waypoint.pointColor = pointColor;
        waypoint.backward = &world.CreateObject("Backward", &object);
        waypoint.forward = &world.CreateObject("Forward", &object);
        waypoint.end = &world.CreateObject("End", &object);
        waypoint.start = &world.CreateObject("Start", &object);
        Engine::SceneObject& dot = world.CreateObject("Point", &object);
        auto& renderer = dot.AddComponent<Engine::MeshRenderer>();
        renderer.mesh = Engine::Mesh::Cylinder(0.5f, 0.05f);
        renderer.SetSharedMaterial(dotMaterial);
        waypoint.point = &dot;
        return waypoint;
    }

    // A collider on an object of its own with the given tag, to hand to the pass test.
    Engine::Collider& AddCollider(const std::string& tag) {
        Engine::SceneObject& object = world.CreateObject(tag + " collider");
        object.SetTag(tag);
        return object.AddComponent<Engine::BoxCollider>();
    }

    static Engine::Color DotColor(const Waypoint& waypoint) {
        return waypoint.point->GetComponent<Engine::MeshRenderer>()->SharedMaterial()->color;
    }
};

}  // namespace Zelqor::Routes::Testing
