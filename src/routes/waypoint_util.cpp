#include "routes/waypoint_util.h"

#include <algorithm>

#include "platform/core/world.h"

namespace Zelqor::Routes {

namespace {

// Switching objects runs their enable and disable hooks, which may destroy other objects: hold
// the containers weakly and skip any that went away.
std::vector<Engine::Ref<WaypointsContainer>> HeldContainers() {
    std::vector<Engine::Ref<WaypointsContainer>> held;
    for (WaypointsContainer* c : WaypointUtil::GetAllContainers())
        held.emplace_back(c);
    return held;
}

}  // namespace

std::vector<WaypointsContainer*> WaypointUtil::GetAllContainers() {
    return Engine::World::Current().FindAllOfType<WaypointsContainer>();
}

WaypointsContainer* WaypointUtil::GetContainer(const Waypoint* waypoint) {
    if (!waypoint)
        return nullptr;
    for (WaypointsContainer* c : GetAllContainers()) {
        auto listed = [&](const Engine::Ref<Waypoint>& w) { return w.Get() == waypoint; };
        if (std::any_of(c->waypoints.begin(), c->waypoints.end(), listed))
            return c;
    }
    return nullptr;
}

void WaypointUtil::ActivateAllWaypointContainersInScene(bool enable) {
    for (const auto& c : HeldContainers()) {
        if (c)
            c->Object().SetActive(enable);
    }
}

void WaypointUtil::ActivateAllWaypointsInScene(bool enable) {
    for (const auto& c : HeldContainers()) {
        if (!c)
            continue;
        std::vector<Engine::Ref<Waypoint>> listed = c->waypoints;
        for (const auto& w : listed) {
            if (w)
                w->Object().SetActive(enable);
        }
    }
}

std::vector<Waypoint*> WaypointUtil::FindAPath(const Waypoint* start, const Waypoint* end) {
    std::vector<Waypoint*> path;
    // A search would start from the two routes; the search itself is not part of the game.
    GetContainer(start);
    GetContainer(end);
    return path;
}

}  // namespace Zelqor::Routes
