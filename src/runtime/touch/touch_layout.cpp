/*
 * Turns layouts into text and back and fits them to a canvas, keeping no state between calls. The
 * text leaves out the steering groups, which FitTouchLayout takes from the defaults again.
 * FitTouchLayout scales the controls and hands them one by one to Placed, which tries a control's
 * own place, then a grid search, then a smaller size. Controls placed earlier are obstacles to
 * later ones, so their order decides which keeps a contested spot.
 */
#include "runtime/touch/touch_layout.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Engine::Runtime {
namespace {

// ReadTouchLayout compares with the text "1" and not with this constant, so the two have to change
// together.
constexpr int kFormat = 1;
// Free places are looked for on a grid this fine, in canvas units.
constexpr float kSearchStep = 8;
// Placed makes one attempt more than this: a 130-unit control is tried at 130, 110.5 and about 94,
// 80 and 68.
constexpr int kShrinkTries = 4;
constexpr float kShrinkFactor = 0.85f;

// The number must fill the whole text: "12px" and an empty field fail, as do "inf" and "nan",
// which from_chars itself accepts. A failed call may still have changed value.
bool ParseFloat(std::string_view text, float& value) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && stop == end && std::isfinite(value);
}

// The parts are views into text, which must outlive them. Even empty text gives one (empty) part,
// so callers may use front() unchecked.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// The centre pulled in so that the whole control is on the canvas (or centred when it is
// larger than the canvas).
Vec2 KeptOnScreen(Vec2 centre, Vec2 size, Vec2 canvas) {
    // std::clamp needs a lower bound no greater than the upper one, hence the separate case for an
    // oversized control. A 130-wide control on a 1280-wide canvas keeps its centre within 65 to
    // 1215.
    auto axis = [](float c, float s, float room) {
        return s >= room ? room / 2 : std::clamp(c, s / 2, room - s / 2);
    };
    return {axis(centre.x, size.x, canvas.x), axis(centre.y, size.y, canvas.y)};
}

bool IsClear(const ControlPlace& control, const std::vector<UI::Rect>& obstacles,
             const std::vector<ControlPlace>& placed) {
    const UI::Rect rect = control.Rect();
    for (const UI::Rect& obstacle : obstacles) {
        if (Overlap(rect, obstacle))
            return false;
    }
    for (const ControlPlace& other : placed) {
        if (ShownTogether(control, other) && Overlap(rect, other.Rect()))
            return false;
    }
    return true;
}

// The free place nearest to the control's own, on the search grid; none when the canvas has no
// room for it.
std::optional<Vec2> NearestFreePlace(ControlPlace control, Vec2 canvas,
                                     const std::vector<UI::Rect>& obstacles,
                                     const std::vector<ControlPlace>& placed) {
    const Vec2 wanted = control.centre;
    std::optional<Vec2> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (float y = control.size.y / 2; y <= canvas.y - control.size.y / 2; y += kSearchStep) {
        for (float x = control.size.x / 2; x <= canvas.x - control.size.x / 2; x += kSearchStep) {
            const float distance = std::hypot(x - wanted.x, y - wanted.y);
            // Spares the overlap tests for places that cannot win; of equally near places the
            // first found stays, the lowest and then the leftmost.
            if (distance >= bestDistance)
                continue;
            control.centre = {x, y};
            if (IsClear(control, obstacles, placed)) {
                best = control.centre;
                bestDistance = distance;
            }
        }
    }
    return best;
}

ControlPlace Placed(ControlPlace control, Vec2 canvas, const std::vector<UI::Rect>& obstacles,
                    const std::vector<ControlPlace>& placed) {
    for (int attempt = 0; attempt <= kShrinkTries; ++attempt) {
        control.centre = KeptOnScreen(control.centre, control.size, canvas);
        if (IsClear(control, obstacles, placed))
            return control;
        if (auto free = NearestFreePlace(control, canvas, obstacles, placed)) {
            control.centre = *free;
            return control;
        }
        // Both sides shrink alike, by 0.85 or just enough to bring the shorter one to the minimum:
        // 50 gives 48 / 50 = 0.96. Below the minimum the ratio exceeds 1 and the size stays.
        const float shrink =
            std::max(kShrinkFactor, kMinControlSize / std::min(control.size.x, control.size.y));
        control.size = control.size * std::min(1.0f, shrink);
    }
    // No room was found at any size tried, so this place may still overlap something.
    return control;
}

const ControlPlace* Named(const std::vector<ControlPlace>& places, std::string_view name) {
    for (const ControlPlace& p : places) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

}  // namespace

bool Overlap(const UI::Rect& a, const UI::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool ShownTogether(const ControlPlace& a, const ControlPlace& b) {
    return a.group == SteeringGroup::Both || b.group == SteeringGroup::Both || a.group == b.group;
}

// A name must hold no space or semicolon, since the reader splits on them, and each entry has to
// fit in the line buffer.
std::string WriteTouchLayout(const TouchLayoutPlan& plan) {
    char line[160];
    std::snprintf(line, sizeof line, "%d %gx%g", kFormat, plan.canvas.x, plan.canvas.y);
    std::string text = line;
    for (const ControlPlace& p : plan.places) {
        std::snprintf(line, sizeof line, ";%s %g %g %g %g", p.name.c_str(), p.centre.x, p.centre.y,
                      p.size.x, p.size.y);
        text += line;
    }
    return text;
}

// One bad entry rejects the whole text, as does a repeated name or a trailing semicolon, which
// leaves an empty entry. A head without entries is valid and gives a plan with no places.
std::optional<TouchLayoutPlan> ReadTouchLayout(std::string_view text) {
    const std::vector<std::string_view> parts = Split(text, ';');
    const std::vector<std::string_view> head = Split(parts.front(), ' ');
    if (head.size() != 2 || head[0] != "1")
        return std::nullopt;
    const std::vector<std::string_view> canvas = Split(head[1], 'x');
    TouchLayoutPlan plan;
    if (canvas.size() != 2 || !ParseFloat(canvas[0], plan.canvas.x) ||
        !ParseFloat(canvas[1], plan.canvas.y) || plan.canvas.x < 1 || plan.canvas.y < 1)
        return std::nullopt;
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::vector<std::string_view> fields = Split(parts[i], ' ');
        ControlPlace p;
        if (fields.size() != 5 || fields[0].empty() || Named(plan.places, fields[0]) ||
            !ParseFloat(fields[1], p.centre.x) || !ParseFloat(fields[2], p.centre.y) ||
            !ParseFloat(fields[3], p.size.x) || !ParseFloat(fields[4], p.size.y) || p.size.x < 1 ||
            p.size.y < 1)
            return std::nullopt;
        p.name = fields[0];
        plan.places.push_back(p);
    }
    return plan;
}

std::vector<ControlPlace> FitTouchLayout(const TouchLayoutPlan& wanted,
                                         const TouchLayoutPlan& defaults, Vec2 canvas,
                                         const std::vector<UI::Rect>& obstacles) {
    // What is fitted: every default control, at the place wanted gives it when it gives one.
    std::vector<ControlPlace> asked;
    // Runs parallel to asked: the canvas each place was made on, since stored and default places
    // may come from different ones.
    std::vector<Vec2> madeOn;
    for (const ControlPlace& p : wanted.places) {
        if (const ControlPlace* d = Named(defaults.places, p.name)) {
            asked.push_back(p);
            asked.back().group = d->group;
            madeOn.push_back(wanted.canvas);
        }
    }
    for (const ControlPlace& d : defaults.places) {
        if (!Named(wanted.places, d.name)) {
            asked.push_back(d);
            madeOn.push_back(defaults.canvas);
        }
    }
    std::vector<ControlPlace> placed;
    for (size_t i = 0; i < asked.size(); ++i) {
        ControlPlace control = asked[i];
        // From 1280x720 to 960x720 the shares are 0.75 and 1: a 130x130 control centred at 95, 200
        // moves to 71.25, 200 and shrinks to 97.5x97.5.
        const Vec2 share{canvas.x / madeOn[i].x, canvas.y / madeOn[i].y};
        control.centre = {control.centre.x * share.x, control.centre.y * share.y};
        const float shrink = std::min({1.0f, share.x, share.y});
        control.size = control.size * shrink;
        // Each side has its own floor, so proportions can change: 130x50 halved becomes 65x48. A
        // side asked for below the minimum keeps its asked size as the floor.
        control.size = {std::max(control.size.x, std::min(kMinControlSize, asked[i].size.x)),
                        std::max(control.size.y, std::min(kMinControlSize, asked[i].size.y))};
        placed.push_back(Placed(control, canvas, obstacles, placed));
    }
    return placed;
}

}  // namespace Engine::Runtime
