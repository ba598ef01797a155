// A route: a scene object whose descendants carry the route's waypoints. The container lists them
// once, when it is created, and never again; it does not own them.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "routes/waypoint.h"

namespace Zelqor::Routes {

class WaypointsContainer : public Engine::ComponentOf<WaypointsContainer, Engine::Behaviour> {
  public:
    // Scene data for route editing tools; read by no game rule.
    uint32_t layerMask = 0;
    Engine::Ref<Engine::SceneObject> waypointTemplate;

    // The route's waypoints in scene order: depth first, as found on creation. Waypoints on
    // objects that were inactive then are missing for the container's whole life.
    std::vector<Engine::Ref<Waypoint>> waypoints;

  protected:
    void OnCreated() override;
};

}  // namespace Zelqor::Routes
