// Drawn over the minimap's picture while the map is open: the route still to drive as a line
// through its points, the end stop as a marker (held at the picture's edge while it lies beyond,
// so that it still says which way), and the player's bus as an arrow pointing its heading. The
// map keeps the bus in its middle, except for a few seconds after the player has dragged it.
//
// Each frame, late (after the vehicle has moved):
//   1. unless the player dragged the map within followAfterDrag seconds, the map is centred on
//      the bus;
//   2. the bus's arrow is placed and turned;
//   3. the end stop's marker is placed;
//   4. the route's points not yet passed, from the bus on, are joined by the line's segments;
//      a segment with an end beyond the picture is hidden, as are the segments left over.
//
// Set in the scene: minimapCamera (orthographic, looking straight down, north at the top), map
// (centres it), target (its drag surface), and the elements, children of the map's picture
// anchored at its centre: busArrow, endMarker and the pool of routeSegments.
#pragma once

#include <vector>

#include "map/top_down_picture.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {
class RectTransform;
}

namespace Zelqor::Map {

class GestureTarget;
class MinimapUI;

class MinimapOverlay : public Engine::ComponentOf<MinimapOverlay, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::Camera> minimapCamera;
    Engine::Ref<MinimapUI> map;
    Engine::Ref<GestureTarget> target;
    Engine::Ref<Engine::UI::RectTransform> picture;
    Engine::Ref<Engine::UI::RectTransform> busArrow;
    Engine::Ref<Engine::UI::RectTransform> endMarker;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> routeSegments;
    // Pixels across the route's line.
    float lineWidth = 6;
    // Real seconds after a drag before the map follows the bus again.
    float followAfterDrag = 3;

    // A world point as pixels from the picture's centre (x right, y up).
    Engine::Vec2 ToPicture(Engine::Vec3 world) const;

    void OnLateFrame() override;

  private:
    void FollowBus();
    void PlaceBusArrow();
    void PlaceEndMarker();
    void DrawRoute();
    TopDownPicture Picture() const;

    float sinceDrag_ = 1e9f;
};

}  // namespace Zelqor::Map
