#include "map/minimap_overlay.h"

#include <algorithm>
#include <cmath>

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

const Game::Level* DrivenLevel() {
    const Game::GameController* controller = Game::GameController::Instance();
    return controller ? controller->selectedLevel.Get() : nullptr;
}

void Show(Engine::UI::RectTransform& element, bool shown) {
    if (element.Object().ActiveSelf() != shown)
        element.Object().SetActive(shown);
}

}  // namespace

Vec2 MinimapOverlay::ToPicture(Vec3 world) const {
    if (!minimapCamera || !picture || minimapCamera->orthographicSize <= 0)
        return {};
    const Vec3 centre = minimapCamera->Object().transform.Position();
    const float scale = picture->Size().y * 0.5f / minimapCamera->orthographicSize;
    return {(world.x - centre.x) * scale, (world.z - centre.z) * scale};
}

bool MinimapOverlay::OnPicture(Vec2 point) const {
    const Vec2 half = picture ? picture->Size() * 0.5f : Vec2{};
    return std::fabs(point.x) <= half.x && std::fabs(point.y) <= half.y;
}

void MinimapOverlay::OnLateFrame() {
    FollowBus();
    PlaceBusArrow();
    PlaceEndMarker();
    DrawRoute();
}

void MinimapOverlay::FollowBus() {
    sinceDrag_ = target && target->Dragging() ? 0.0f : sinceDrag_ + Time().unscaledDeltaTime;
    if (map && sinceDrag_ > followAfterDrag)
        map->SetPlayerPosition();
}

void MinimapOverlay::PlaceBusArrow() {
    if (!busArrow)
        return;
    const auto* bus = Engine::Vehicle::PlayerVehicle::Current();
    const Vec2 at = bus ? ToPicture(bus->Object().transform.Position()) : Vec2{};
    const bool shown = bus && OnPicture(at);
    Show(*busArrow, shown);
    if (!shown)
        return;
    busArrow->SetAnchoredPosition(at);
    // A heading of 0 is north, the top of the picture; east turns the arrow clockwise.
    const float yaw = bus->Object().transform.Rotation().Yaw();
    busArrow->Object().transform.SetLocalRotation(Engine::Quat::Euler(0, 0, -yaw));
}

void MinimapOverlay::PlaceEndMarker() {
    if (!endMarker)
        return;
    const Game::Level* level = DrivenLevel();
    const Routes::BusStop* end = level ? level->end.Get() : nullptr;
    const bool shown = end && end->Object().ActiveInHierarchy() && picture;
    Show(*endMarker, shown);
    if (!shown)
        return;
    const Vec2 at = ToPicture(end->Object().transform.Position());
    const Vec2 half = picture->Size() * 0.5f - endMarker->Size() * 0.5f;
    endMarker->SetAnchoredPosition(
        {std::clamp(at.x, -half.x, half.x), std::clamp(at.y, -half.y, half.y)});
}

void MinimapOverlay::DrawRoute() {
    std::vector<Vec2> points;
    const Game::Level* level = DrivenLevel();
    const auto* bus = Engine::Vehicle::PlayerVehicle::Current();
    if (level && level->path && level->path->Object().ActiveInHierarchy()) {
        if (bus)
            points.push_back(ToPicture(bus->Object().transform.Position()));
        for (const auto* point :
             level->path->Object().GetComponentsInChildren<Routes::Waypoint>(true)) {
            if (!point->IsPassed())
                points.push_back(ToPicture(point->Object().transform.Position()));
        }
    }
    size_t used = 0;
    for (size_t i = 1; i < points.size() && used < routeSegments.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        if (!OnPicture(a) || !OnPicture(b))
            continue;
        Engine::UI::RectTransform* segment = routeSegments[used++].Get();
        if (!segment)
            continue;
        const Vec2 d = b - a;
        Show(*segment, true);
        segment->SetAnchoredPosition((a + b) * 0.5f);
        segment->SetSizeDelta({d.Length() + lineWidth * 0.5f, lineWidth});
        segment->Object().transform.SetLocalRotation(
            Engine::Quat::Euler(0, 0, std::atan2(d.y, d.x) * Engine::kRadToDeg));
    }
    for (size_t i = used; i < routeSegments.size(); ++i) {
        if (Engine::UI::RectTransform* segment = routeSegments[i].Get())
            Show(*segment, false);
    }
}

}  // namespace Zelqor::Map
