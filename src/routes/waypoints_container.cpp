/*
 * Builds a route's waypoint list from the object's children when the container is created.
 */
#include "routes/waypoints_container.h"

#include "platform/core/world.h"

namespace Zelqor::Routes {

void WaypointsContainer::OnCreated() {
    // Entries set before creation are dropped.
    waypoints.clear();
    for (Waypoint* waypoint : Object().GetComponentsInChildren<Waypoint>()) {
        waypoints.emplace_back(waypoint);
    }
}

}  // namespace Zelqor::Routes
