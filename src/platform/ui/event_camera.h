// Screen points and the cameras that see UI in the world.
//
// Screen points are in pixels with the origin at the lower left and y pointing up. Overlay
// canvases need no camera: their world space is the screen itself (canvas.h). Canvases placed in
// the 3D world are seen through a camera, which turns a screen point into a ray; the render
// layer's cameras implement EventCamera, and tests may implement it with a fixed projection.
#pragma once

#include <optional>

#include "platform/core/math.h"

namespace Engine::UI {

class RectTransform;

struct Ray {
    Vec3 origin;
    // Need not be normalised.
    Vec3 direction;
};

class EventCamera {
  public:
    virtual ~EventCamera() = default;
    // The ray from the camera through the screen point.
    virtual Ray ScreenPointToRay(Vec2 screenPoint) const = 0;
};

// Where the screen point meets the plane of the rectangle, in world space. With no camera (an
// overlay canvas) the screen point is looked up straight along z. Fails when the line of sight
// runs along the plane, or the plane lies behind the camera.
std::optional<Vec3> ScreenPointToWorldPoint(const RectTransform& rect, Vec2 screenPoint,
                                            const EventCamera* camera);

// The screen point as a point of the rectangle's local space (the space of GetRect(), pivot at
// (0, 0)). Fails as ScreenPointToWorldPoint does, and when the rectangle is scaled to nothing.
std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint,
                                            const EventCamera* camera);

// Whether the screen point falls inside the rectangle.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                  const EventCamera* camera);

}  // namespace Engine::UI
