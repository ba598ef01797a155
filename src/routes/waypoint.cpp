#include "routes/waypoint.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Routes {

namespace {

Engine::MeshRenderer* RendererOf(const Engine::Ref<Engine::SceneObject>& marker) {
    return marker ? marker->GetComponent<Engine::MeshRenderer>() : nullptr;
}

void Show(const Engine::Ref<Engine::SceneObject>& marker, bool shown) {
    if (marker)
        marker->SetActive(shown);
}

}  // namespace

void Waypoint::OnEnabled() {
    Setup();
}

void Waypoint::OnFirstFrame() {
    Setup();
}

void Waypoint::Setup() {
    // Type errors only report; the waypoint keeps its type and set-up goes on.
    if (isInBusStop && type != WaypointType::Start && type != WaypointType::End) {
        Engine::Log::Error("This waypoint's type is must be Start or End");
    }
    if (isIntersected && type != WaypointType::Point) {
        Engine::Log::Error("This waypoint's type is must be Point");
    }

    isPassed_ = false;

    // Exactly one marker stays visible.
    Show(backward, type == WaypointType::Backward);
    Show(forward, type == WaypointType::Forward);
    Show(end, type == WaypointType::End);
    Show(start, type == WaypointType::Start);
    Show(point, type == WaypointType::Point);

    // Until a dot has been passed it draws with the material all dots share, so this turns
    // every unpassed dot white; a passed dot has its own copy, and only that turns white.
    if (Engine::MeshRenderer* renderer = RendererOf(point)) {
        if (Engine::Material* material = renderer->SharedMaterial()) {
            material->color = Engine::Color::White();
        }
    }
}

void Waypoint::OnTriggerEnter(Engine::Collider& other) {
    if (type != WaypointType::Point)
        return;
    // Only the vehicle's body counts, not its "Front" or "Back" colliders.
    if (!other.CompareTag("Player"))
        return;

    Engine::MeshRenderer* renderer = RendererOf(point);
    if (!renderer) {
        Engine::Log::Warning("Waypoint '" + Object().Name() +
                             "' has no point marker with a mesh renderer and cannot be passed");
        return;
    }
    // An own copy, so that no other dot changes colour.
    renderer->GetMaterial().color = pointColor;
    isPassed_ = true;
}

}  // namespace Zelqor::Routes
