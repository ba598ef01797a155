/*
 * Rebuilds the whole overlay every frame from the bus, the selected level and the map camera. The
 * map is centred first, because the later steps turn world positions into picture positions
 * through the camera, and a position converted before the camera moved would lag behind the map.
 * Apart from the time since the last drag, nothing is carried over in its own fields.
 */
#include "map/minimap_overlay.h"

#include "game/game_controller.h"
#include "game/level.h"
#include "map/gesture_target.h"
#include "map/minimap_ui.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Map {

using Engine::Vec2;
using Engine::Vec3;

namespace {

// Null without a controller or a selected level; both callers check for it.
const Game::Level* DrivenLevel() {
    const Game::GameController* controller = Game::GameController::Instance();
    return controller ? controller->selectedLevel.Get() : nullptr;
}

}  // namespace

TopDownPicture MinimapOverlay::Picture() const {
    return {minimapCamera.Get(), picture.Get()};
}

Vec2 MinimapOverlay::ToPicture(Vec3 world) const {
    return Picture().ToPicture(world);
}

void MinimapOverlay::OnLateFrame() {
    FollowBus();
    PlaceBusArrow();
    PlaceEndMarker();
    DrawRoute();
}

void MinimapOverlay::FollowBus() {
    // Held at 0 during a drag, then counted in unscaled time, so the wait runs out even while game
    // time stands still. The field starts at 1e9, so the map follows from the first frame unless a
    // drag is on.
    sinceDrag_ = target && target->Dragging() ? 0.0f : sinceDrag_ + Time().unscaledDeltaTime;
    if (map && sinceDrag_ > followAfterDrag)
        map->SetPlayerPosition();
}

void MinimapOverlay::PlaceBusArrow() {
    if (!busArrow)
        return;
    const auto* bus = Engine::Vehicle::PlayerVehicle::Current();
    const Vec2 at = bus ? ToPicture(bus->Object().transform.Position()) : Vec2{};
    const bool shown = bus && Picture().Contains(at);
    ShowElement(*busArrow, shown);
    if (!shown)
        return;
    busArrow->SetAnchoredPosition(at);
    // A heading of 0 is north, the top of the picture; east turns the arrow clockwise.
    const float yaw = bus->Object().transform.Rotation().Yaw();
    // A positive turn about z runs counter-clockwise, hence the minus: a heading of 90 becomes a
    // turn of -90.
    busArrow->Object().transform.SetLocalRotation(Engine::Quat::Euler(0, 0, -yaw));
}

void MinimapOverlay::PlaceEndMarker() {
    if (!endMarker)
        return;
    const Game::Level* level = DrivenLevel();
    const Routes::BusStop* end = level ? level->end.Get() : nullptr;
    const bool shown = end && end->Object().ActiveInHierarchy() && picture;
    ShowElement(*endMarker, shown);
    if (shown)
        Picture().PlaceAtOrTowards(*endMarker, ToPicture(end->Object().transform.Position()));
}

void MinimapOverlay::DrawRoute() {
    std::vector<Vec2> points;
    const Game::Level* level = DrivenLevel();
    const auto* bus = Engine::Vehicle::PlayerVehicle::Current();
    if (level && level->path && level->path->Object().ActiveInHierarchy()) {
        // The bus goes in first, so the line starts at it: with two points left to pass, the list
        // holds three points and needs two segments.
        if (bus)
            points.push_back(ToPicture(bus->Object().transform.Position()));
        for (const auto* point :
             level->path->Object().GetComponentsInChildren<Routes::Waypoint>(true)) {
            if (!point->IsPassed())
                points.push_back(ToPicture(point->Object().transform.Position()));
        }
    }
    // Called with an empty list as well, so that the segments of a route that is gone or fully
    // passed are hidden.
    Picture().DrawLine(points, routeSegments, lineWidth);
}

}  // namespace Zelqor::Map
