/*
 * Measures the ground distance from marker to vehicle each late frame and switches the meshes only
 * when the answer changes.
 */
#include "routes/clear_of_vehicle.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Routes {

void ClearOfVehicle::OnLateFrame() {
    const auto* vehicle = Engine::Vehicle::PlayerVehicle::Current();
    // Without a vehicle this stays false, so hidden meshes are drawn again.
    bool near = false;
    if (vehicle) {
        // A 12 m body with a margin of 2 m hides the marker within 6 + 2 = 8 m.
        const Engine::Vec3 d =
            Object().transform.Position() - vehicle->Object().transform.Position();
        // The body's half length reaches furthest whichever way it faces.
        near = std::hypot(d.x, d.z) < vehicle->handling.size.z * 0.5f + margin;
    }
    if (near == hidden_)
        return;
    hidden_ = near;
    for (Engine::MeshRenderer* renderer :
         Object().GetComponentsInChildren<Engine::MeshRenderer>(/*includeInactive=*/true))
        renderer->SetEnabled(!near);
}

}  // namespace Zelqor::Routes
