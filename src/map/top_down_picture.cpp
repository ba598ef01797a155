/*
 * Maps world positions to picture pixels and lays interface rectangles on the result. ToPicture
 * projects from the camera's current position and size; the other methods take points already in
 * picture pixels, so callers convert first. DrawLine uses Contains to drop pieces and ShowElement
 * to switch its pooled segments.
 */
#include "map/top_down_picture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/rect_transform.h"

namespace Zelqor::Map {

using Engine::Vec2;
using Engine::Vec3;
using Engine::UI::RectTransform;

void ShowElement(RectTransform& element, bool shown) {
    if (element.Object().ActiveSelf() != shown)
        element.Object().SetActive(shown);
}

Vec2 TopDownPicture::ToPicture(Vec3 world) const {
    if (!camera_ || !picture_ || camera_->orthographicSize <= 0)
        return {};
    const Vec3 centre = camera_->Object().transform.Position();
    // orthographicSize is half the view's height, so this is pixels per world unit: a picture 400
    // high at size 100 gives 2, and a point 30 to the right lands at x = 60.
    const float scale = picture_->Size().y * 0.5f / camera_->orthographicSize;
    return {(world.x - centre.x) * scale, (world.z - centre.z) * scale};
}

bool TopDownPicture::Contains(Vec2 point) const {
    const Vec2 half = picture_ ? picture_->Size() * 0.5f : Vec2{};
    return std::fabs(point.x) <= half.x && std::fabs(point.y) <= half.y;
}

void TopDownPicture::PlaceAtOrTowards(RectTransform& marker, Vec2 point) const {
    // Less half the marker, so that all of it stays on the picture: 400 wide with a marker of 40
    // limits x to ±180.
    const Vec2 half = (picture_ ? picture_->Size() : Vec2{}) * 0.5f - marker.Size() * 0.5f;
    marker.SetAnchoredPosition(
        {std::clamp(point.x, -half.x, half.x), std::clamp(point.y, -half.y, half.y)});
}

void TopDownPicture::DrawLine(const std::vector<Vec2>& points,
                              const std::vector<Engine::Ref<RectTransform>>& segments,
                              float width) const {
    size_t used = 0;
    for (size_t i = 1; i < points.size() && used < segments.size(); ++i) {
        const Vec2 a = points[i - 1], b = points[i];
        // A dropped piece takes no segment from the pool.
        if (!Contains(a) || !Contains(b))
            continue;
        RectTransform* segment = segments[used++].Get();
        if (!segment)
            continue;
        const Vec2 d = b - a;
        ShowElement(*segment, true);
        segment->SetAnchoredPosition((a + b) * 0.5f);
        // Half a width longer, so that the segments of a bend overlap at their joint.
        segment->SetSizeDelta({d.Length() + width * 0.5f, width});
        segment->Object().transform.SetLocalRotation(
            Engine::Quat::Euler(0, 0, std::atan2(d.y, d.x) * Engine::kRadToDeg));
    }
    // Segments from a longer line drawn earlier would otherwise stay visible.
    for (size_t i = used; i < segments.size(); ++i) {
        if (RectTransform* segment = segments[i].Get())
            ShowElement(*segment, false);
    }
}

}  // namespace Zelqor::Map
