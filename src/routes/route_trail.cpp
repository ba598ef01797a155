/*
 * Redraws the painted line each late frame. The waypoints' passed flags give the stretch being
 * driven, a walk over the pieces adds up the lengths of those still ahead, and that running
 * distance sets each piece's opacity. Position tests against the player's bus hide pieces it has
 * already gone by.
 */
#include "routes/route_trail.h"

#include <algorithm>

#include "hud/guidance_palette.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Routes {

int RouteTrail::DrivingFrom() const {
    // Stays 0 with no route or nothing passed. The scan does not stop early, so the highest passed
    // index wins: with 0, 1 and 3 passed it gives 3, although 2 was missed.
    int from = 0;
    if (!route)
        return from;
    const auto& waypoints = route->waypoints;
    for (size_t i = 0; i < waypoints.size(); ++i) {
        if (waypoints[i] && waypoints[i]->IsPassed())
            from = static_cast<int>(i);
    }
    return from;
}

float RouteTrail::OpacityAt(float along) const {
    if (reach <= 0 || along >= reach)
        return 0;
    // Strong for the first stretch ahead, where the next turn is chosen, then gone quickly.
    const float share = along / reach;
    // With reach 140 and opacity 0.85, 70 m gives 0.85 * 0.75 = 0.64 and 126 m gives 0.85 * 0.19 =
    // 0.16.
    return opacity * (1 - share * share);
}

bool RouteTrail::Behind(const Engine::SceneObject& piece) const {
    const Engine::Vehicle::VehicleController* bus = Engine::Vehicle::PlayerVehicle::Current();
    if (!bus)
        return false;
    const Engine::Transform& t = bus->Object().transform;
    return Engine::Vec3::Dot(piece.transform.Position() - t.Position(), t.Forward()) < 0;
}

// Limits the behind test for later stretches: where the route doubles back, their far pieces may
// lie behind the bus and must stay shown.
bool RouteTrail::Close(const Engine::SceneObject& piece) const {
    const Engine::Vehicle::VehicleController* bus = Engine::Vehicle::PlayerVehicle::Current();
    return bus && Engine::Vec3::Distance(piece.transform.Position(),
                                         bus->Object().transform.Position()) < kCornerReach;
}

void RouteTrail::OnLateFrame() {
    const int from = DrivingFrom();
    const Engine::Color guide = Hud::ColourOf(Hud::StoredColourScheme(), Hud::Meaning::Guide);
    float along = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Engine::SceneObject* piece = pieces[i].Get();
        if (!piece)
            continue;
        // On the stretch the bus is driving, what it has left behind goes; so does a piece of the
        // next stretch that the bus has already passed cutting a corner.
        const bool ahead = i < pieceFrom.size() && pieceFrom[i] >= from &&
                           !((pieceFrom[i] == from || Close(*piece)) && Behind(*piece));
        // Pieces left behind add no length, so the first piece ahead starts at 0 and gets the full
        // opacity.
        const float shade = ahead ? OpacityAt(along) : 0;
        if (ahead && i < pieceLength.size())
            along += pieceLength[i];
        const bool shown = shade > 0;
        if (piece->ActiveSelf() != shown)
            piece->SetActive(shown);
        if (!shown)
            continue;
        if (auto* renderer = piece->GetComponent<Engine::MeshRenderer>())
            renderer->GetMaterial().color = {guide.r, guide.g, guide.b, shade};
    }
}

}  // namespace Zelqor::Routes
