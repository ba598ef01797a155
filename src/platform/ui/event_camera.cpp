/*
 * Carries a screen point onto a rectangle's plane, from there into its local space, and then tests
 * it against the rectangle. Each function builds on the one before it, and an empty result from an
 * earlier step ends as false in the containment test.
 */
#include "platform/ui/event_camera.h"

#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/ui/rect_transform.h"

namespace Engine::UI {
namespace {
constexpr float kParallel = 1e-6f;
}  // namespace

std::optional<Vec3> ScreenPointToWorldPoint(const RectTransform& rect, Vec2 screenPoint,
                                            const EventCamera* camera) {
    const Transform& t = rect.Object().transform;
    const Vec3 normal = t.Rotation() * Vec3{0, 0, 1};
    const Vec3 planePoint = t.Position();

    // An overlay canvas is looked at along z from both sides: there is no camera to be behind.
    const Ray ray = camera ? camera->ScreenPointToRay(screenPoint)
                           : Ray{{screenPoint.x, screenPoint.y, 0}, {0, 0, 1}};
    const float facing = Vec3::Dot(ray.direction, normal);
    // The dot product grows with the length of the direction, which need not be 1, so the limit is
    // scaled by the same length.
    if (std::fabs(facing) < kParallel * ray.direction.Length())
        return std::nullopt;
    // Counted in lengths of the direction, not in world units: from z = 0 along (0, 0, 2) to a
    // plane at z = 10 facing z, this is 20 / 4 only if the normal were as long; with the unit
    // normal it is 10 / 2 = 5.
    const float along = Vec3::Dot(planePoint - ray.origin, normal) / facing;
    if (camera && along < 0)
        return std::nullopt;
    return ray.origin + ray.direction * along;
}

std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screenPoint,
                                            const EventCamera* camera) {
    // A zero x or y scale flattens the rectangle, so no single local point would correspond to the
    // world point.
    const Vec3 scale = rect.Object().transform.LossyScale();
    if (scale.x == 0 || scale.y == 0)
        return std::nullopt;
    const std::optional<Vec3> world = ScreenPointToWorldPoint(rect, screenPoint, camera);
    if (!world)
        return std::nullopt;
    const Vec3 local = rect.Object().transform.InverseTransformPoint(*world);
    return Vec2{local.x, local.y};
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPoint,
                                  const EventCamera* camera) {
    const std::optional<Vec2> local = ScreenPointToLocalPoint(rect, screenPoint, camera);
    return local && rect.GetRect().Contains(*local);
}

}  // namespace Engine::UI
