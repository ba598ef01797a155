/*
 * Redraws the selected trip's route and stop markers from scratch every late frame. GatherRoute
 * turns world positions into picture points, DrawLine lays them out twice, and PlaceMarkers
 * converts the two stops again for itself. The trip is looked up through the controller each time,
 * so a changed selection shows in the next frame.
 */
#include "map/trip_route_overlay.h"

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"
#include "routes/bus_stop.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Map {

using Engine::Vec2;

namespace {

const Game::Level* SelectedTrip() {
    const Game::GameController* controller = Game::GameController::Instance();
    return controller ? controller->selectedLevel.Get() : nullptr;
}

}  // namespace

void TripRouteOverlay::OnLateFrame() {
    const TopDownPicture shown(camera.Get(), picture.Get());
    // One list serves both lines, so the casing follows exactly the same points as the line.
    const std::vector<Vec2> route = GatherRoute();
    shown.DrawLine(route, casing, casingWidth);
    shown.DrawLine(route, line, lineWidth);
    PlaceMarkers();
}

std::vector<Vec2> TripRouteOverlay::GatherRoute() const {
    std::vector<Vec2> points;
    const Game::Level* trip = SelectedTrip();
    // With no points DrawLine hides both pools, which clears the last trip's line.
    if (!trip)
        return points;
    const TopDownPicture shown(camera.Get(), picture.Get());
    if (trip->start)
        points.push_back(shown.ToPicture(trip->start->Object().transform.Position()));
    if (trip->path) {
        // true takes in inactive waypoints, so the line does not need the route's objects to be
        // switched on.
        for (const auto* point :
             trip->path->Object().GetComponentsInChildren<Routes::Waypoint>(true))
            points.push_back(shown.ToPicture(point->Object().transform.Position()));
    }
    if (trip->end)
        points.push_back(shown.ToPicture(trip->end->Object().transform.Position()));
    return points;
}

void TripRouteOverlay::PlaceMarkers() {
    const TopDownPicture shown(camera.Get(), picture.Get());
    const Game::Level* trip = SelectedTrip();
    // Without a trip both entries are null, which hides both markers below.
    const Routes::BusStop* stops[] = {trip ? trip->start.Get() : nullptr,
                                      trip ? trip->end.Get() : nullptr};
    Engine::UI::RectTransform* markers[] = {startMarker.Get(), endMarker.Get()};
    for (int i = 0; i < 2; ++i) {
        if (!markers[i])
            continue;
        ShowElement(*markers[i], stops[i] != nullptr);
        if (stops[i])
            shown.PlaceAtOrTowards(*markers[i],
                                   shown.ToPicture(stops[i]->Object().transform.Position()));
    }
}

}  // namespace Zelqor::Map
