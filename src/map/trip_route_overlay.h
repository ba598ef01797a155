// Drawn over the trip preview's picture of the whole town while the preview is shown: the
// selected trip's route as a bold line (a bright line on a dark casing, so that it reads over
// streets, grass and roofs alike) from its start stop through every point of the route to its
// end stop, and the two stops marked. A marker whose stop lies beyond the picture (the player
// has dragged the map) is held at the picture's edge on its side.
//
// Each frame, late (after a drag has moved the camera):
//   1. the route's points are gathered: the start stop, the route's points in order, the end
//      stop;
//   2. the casing and then the line are laid through them;
//   3. the start and end markers are placed.
//
// Set in the scene: camera (the whole town's, orthographic, looking straight down), picture
// (the panel's picture of it), and the elements, children of the picture anchored at its
// centre: the two pools of segments, casing drawn under line, and the two markers.
#pragma once

#include <vector>

#include "map/top_down_picture.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace Zelqor::Map {

class TripRouteOverlay : public Engine::ComponentOf<TripRouteOverlay, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Engine::UI::RectTransform> picture;
    Engine::Ref<Engine::UI::RectTransform> startMarker;
    Engine::Ref<Engine::UI::RectTransform> endMarker;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> casing;
    std::vector<Engine::Ref<Engine::UI::RectTransform>> line;
    // Pixels across the line, and across the casing round it.
    float lineWidth = 8;
    float casingWidth = 14;

    void OnLateFrame() override;

  private:
    std::vector<Engine::Vec2> GatherRoute() const;
    void PlaceMarkers();
};

}  // namespace Zelqor::Map
