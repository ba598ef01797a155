// Scene-wide operations on routes. Nothing is cached: every call searches the live scene again,
// so these are for level set-up, not for every frame.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/ref.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Routes {

// A found route. No game rule fills or reads one yet.
struct Path {
    Engine::Ref<Waypoint> start;
    Engine::Ref<Waypoint> end;
    std::optional<std::vector<Engine::Ref<Waypoint>>> waypoints;
};

class WaypointUtil {
  public:
    WaypointUtil() = delete;

    // Every container on an active object, in the order the scene reports them.
    static std::vector<WaypointsContainer*> GetAllContainers();
    // The first active container whose list holds this very waypoint, or none.
    static WaypointsContainer* GetContainer(const Waypoint* waypoint);
    // Switches the object of every active container. Containers already off are not found, so
    // switching on again after switching off changes nothing.
    static void ActivateAllWaypointContainersInScene(bool enable);
    // Switches the object of every waypoint listed by an active container; containers keep
    // their state.
    static void ActivateAllWaypointsInScene(bool enable);
    // Always an empty list: a search across crossing routes is not part of the game.
    static std::vector<Waypoint*> FindAPath(const Waypoint* start, const Waypoint* end);
};

}  // namespace Zelqor::Routes
