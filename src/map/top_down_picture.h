// A top-down camera's picture as the map overlays draw on it: where a world point falls on the
// picture (pixels from its centre, x right, y up; north at the top), whether that is on it, a
// marker held at the picture's edge while its point lies beyond (so that it still says which
// way), and a line of rectangles through a row of points.
//
// The overlay elements are children of the picture anchored at its centre.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace Engine {
class Camera;
}

namespace Engine::UI {
class RectTransform;
}

namespace Zelqor::Map {

class TopDownPicture {
  public:
    // The camera is orthographic and looks straight down.
    TopDownPicture(const Engine::Camera* camera, const Engine::UI::RectTransform* picture)
        : camera_(camera), picture_(picture) {}

    Engine::Vec2 ToPicture(Engine::Vec3 world) const;
    bool Contains(Engine::Vec2 point) const;
    // Places the marker at the point, or at the picture's edge on the point's side.
    void PlaceAtOrTowards(Engine::UI::RectTransform& marker, Engine::Vec2 point) const;
    // Joins the points with the segments, in order; a segment with an end beyond the picture
    // is left out, and the segments left over are hidden.
    void DrawLine(const std::vector<Engine::Vec2>& points,
                  const std::vector<Engine::Ref<Engine::UI::RectTransform>>& segments,
                  float width) const;

  private:
    const Engine::Camera* camera_;
    const Engine::UI::RectTransform* picture_;
};

// Shows or hides an overlay element, touching it only when that changes.
void ShowElement(Engine::UI::RectTransform& element, bool shown);

}  // namespace Zelqor::Map
