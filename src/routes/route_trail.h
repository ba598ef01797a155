// The route painted on the road ahead of the bus: a line from the last waypoint passed on along
// the waypoints still to drive, in the guide colour of the player's colour scheme, each piece
// fainter than the one before (barely at first, faster further on) until the line is gone at
// `reach` metres. Pieces behind the bus and
// beyond the reach are hidden. The waypoints keep their own markers and rules; the line only
// shows the way between them.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Routes {

class WaypointsContainer;

class RouteTrail : public Engine::ComponentOf<RouteTrail, Engine::Behaviour> {
  public:
    Engine::Ref<WaypointsContainer> route;
    // The pieces in driving order, each with a mesh renderer of its own material; pieceFrom[i]
    // is the index in the route's waypoints where piece i starts, pieceLength[i] its length.
    std::vector<Engine::Ref<Engine::SceneObject>> pieces;
    std::vector<int> pieceFrom;
    std::vector<float> pieceLength;
    float reach = 140;
    // Of the nearest piece; the others fade from it.
    float opacity = 0.85f;

    void OnLateFrame() override;

    // The waypoint the bus drives from: the last one passed, or the first.
    int DrivingFrom() const;
    // How opaque a piece starting `along` metres down the line is drawn (0 hides it).
    float OpacityAt(float along) const;

  private:
    // Whether the piece's middle lies behind the player's bus.
    bool Behind(const Engine::SceneObject& piece) const;
    // Whether the piece's middle lies within a corner's reach of the bus: at a turn the next
    // stretch starts beside the bus, and behind it once the bus has swung round.
    static constexpr float kCornerReach = 10;
    bool Close(const Engine::SceneObject& piece) const;
};

}  // namespace Zelqor::Routes
