// Where the player wants each touch control, and fitting that wish to the screen in use.
//
// A layout holds each control's rectangle in the touch canvas's units (reference pixels, origin
// at the lower left) together with the canvas size it was made on. Fitting it to a canvas:
//   1. every control's centre keeps its share of the width and the height; a control keeps its
//      size unless the canvas is smaller than the one the layout was made on, when all shrink
//      by the same factor (never below kMinControlSize);
//   2. a control is kept whole on the screen;
//   3. a control that overlaps an obstacle (a button of the HUD) or a control placed before it
//      moves to the nearest free place; when there is none it shrinks and tries again.
// Controls of the two steering layouts (buttons, wheel) never show together and may share space.
//
// Stored as text under a plain preference key:
//   "1 1280x720;Left 95 200 130 130;Right ...;..."   (name, centre x and y, width, height)
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/ui/rect_transform.h"

namespace Engine::Runtime {

inline constexpr float kMinControlSize = 48;

// Which steering layout a control belongs to; Both for those shown in either.
enum class SteeringGroup { Both, Buttons, Wheel };

struct ControlPlace {
    std::string name;
    Vec2 centre;
    Vec2 size;
    SteeringGroup group = SteeringGroup::Both;

    UI::Rect Rect() const { return {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}; }
};

struct TouchLayoutPlan {
    Vec2 canvas{1280, 720};
    std::vector<ControlPlace> places;
};

// Whether two rectangles share any area (touching edges do not count).
bool Overlap(const UI::Rect& a, const UI::Rect& b);
// Whether two controls may be shown at the same time.
bool ShownTogether(const ControlPlace& a, const ControlPlace& b);

std::string WriteTouchLayout(const TouchLayoutPlan& plan);
// None for text that is not a layout. Controls the text does not name are absent from the plan.
std::optional<TouchLayoutPlan> ReadTouchLayout(std::string_view text);

// The layout fitted to canvas, clear of the obstacles and of each other, in the order of
// wanted's places. Controls of defaults that wanted lacks come in at their default places;
// controls wanted names that defaults lacks are dropped. Groups come from defaults.
std::vector<ControlPlace> FitTouchLayout(const TouchLayoutPlan& wanted,
                                         const TouchLayoutPlan& defaults, Vec2 canvas,
                                         const std::vector<UI::Rect>& obstacles);

}  // namespace Engine::Runtime
