/*
 * Works out which part of an image's rectangle to draw, as a triangle fan in local space.
 * DrawnOutline takes the current layout rectangle, then narrows it along one axis or, for a
 * partial radial fill, passes it to RadialOutline, which walks the border by angle. Both rely on
 * the stored amount staying within 0..1.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace Engine::UI {
namespace {

constexpr float kTurn = 2 * kPi;

// Where a ray from the centre at angle meets the border of a rectangle of half size h.
Vec2 RimPoint(Vec2 centre, Vec2 h, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // The nearer side ends the ray. A component close to zero is skipped to avoid dividing by it;
    // sine and cosine are never both that small, so reach is always replaced.
    float reach = 1e30f;
    if (std::fabs(c) > 1e-7f)
        reach = std::min(reach, h.x / std::fabs(c));
    if (std::fabs(s) > 1e-7f)
        reach = std::min(reach, h.y / std::fabs(s));
    return {centre.x + c * reach, centre.y + s * reach};
}

std::vector<Vec2> RadialOutline(const Rect& r, float amount, int origin, bool clockwise) {
    static constexpr float kStart[] = {-kPi / 2, 0, kPi / 2, kPi};
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * kTurn;
    const float direction = clockwise ? -1.0f : 1.0f;
    const Vec2 centre = r.Center();
    const Vec2 half = r.Size() * 0.5f;

    // How far along the sweep a corner lies, in (0, sweep) when it is inside it.
    std::vector<float> corners;
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y},
                        Vec2{r.x + r.width, r.y + r.height}, Vec2{r.x, r.y + r.height}}) {
        const float angle = std::atan2(corner.y - centre.y, corner.x - centre.x);
        // Two added turns keep the value positive for fmod. On a square with origin 0, clockwise
        // and amount 0.25, the lower-left corner (-135 degrees) lies 45 along and is kept; the
        // lower-right (-45) lies 315 along and is dropped.
        const float along = std::fmod(direction * (angle - start) + 2 * kTurn, kTurn);
        if (along > 0 && along < sweep)
            corners.push_back(along);
    }
    // The corners were visited in a fixed order, but the fan needs them in sweep order.
    std::sort(corners.begin(), corners.end());

    std::vector<Vec2> outline{centre, RimPoint(centre, half, start)};
    for (float along : corners)
        outline.push_back(RimPoint(centre, half, start + direction * along));
    outline.push_back(RimPoint(centre, half, start + direction * sweep));
    return outline;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    // Clamping would let a NaN through, so it is tested first.
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

std::vector<Vec2> Image::DrawnOutline() const {
    Rect r = GetRectTransform().GetRect();
    if (type == ImageType::Filled) {
        if (fillAmount_ <= 0)
            return {};
        switch (fillMethod) {
            case FillMethod::Horizontal: {
                const float w = r.width * fillAmount_;
                // Origin 1 keeps the right edge in place: width 200 at 0.25 gives w = 50 and moves
                // x by 150.
                if (fillOrigin == 1)
                    r.x += r.width - w;
                r.width = w;
                break;
            }
            case FillMethod::Vertical: {
                const float h = r.height * fillAmount_;
                if (fillOrigin == 1)
                    r.y += r.height - h;
                r.height = h;
                break;
            }
            case FillMethod::Radial360:
                // A full turn needs no fan and uses the plain rectangle below.
                if (fillAmount_ < 1)
                    return RadialOutline(r, fillAmount_, fillOrigin, fillClockwise);
                break;
        }
    }
    return {
        {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
}

}  // namespace Engine::UI
