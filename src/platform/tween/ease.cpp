/*
 * Turns a tween's progress into the share of the way travelled, using tweeny's curves. EaseValue
 * clamps the progress and picks the curve, and Run evaluates it between 0 and 1. Nothing is kept
 * between calls, so the same input gives the same share.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <cstdint>  // tweeny uses the fixed-width integers without including this itself

#include <tweeny/tweeny.h>

namespace Engine {
namespace {

// Every curve is evaluated from 0 to 1 and mapped onto the tween's own values by the caller:
// tweeny's bounce curves give wrong values for a start other than 0.
template <class Curve>
float Run(const Curve& curve, float progress) {
    // The bounds are floats because the curve returns their type; integer bounds would lose the
    // shares between 0 and 1.
    return curve.run(progress, 0.0f, 1.0f);
}

}  // namespace

float EaseValue(Ease ease, float progress) {
    using e = tweeny::easing;
    // Only the input is clamped: progress 1.2 counts as 1 and -0.1 as 0, while the curve's result
    // may still leave that range.
    const float p = std::clamp(progress, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return Run(e::linear, p);
        case Ease::InQuad:
            // In curves start slowly: progress 0.5 gives 0.5 × 0.5 = 0.25.
            return Run(e::quadraticIn, p);
        case Ease::OutQuad:
            // Out curves mirror the In ones and start fast: progress 0.5 gives 1 - 0.25 = 0.75.
            return Run(e::quadraticOut, p);
        case Ease::InOutQuad:
            // InOut curves join a half-size In to a half-size Out: progress 0.25 gives 0.125, and
            // 0.5 gives 0.5.
            return Run(e::quadraticInOut, p);
        case Ease::InCubic:
            return Run(e::cubicIn, p);
        case Ease::OutCubic:
            return Run(e::cubicOut, p);
        case Ease::InOutCubic:
            return Run(e::cubicInOut, p);
        case Ease::InQuart:
            return Run(e::quarticIn, p);
        case Ease::OutQuart:
            return Run(e::quarticOut, p);
        case Ease::InOutQuart:
            return Run(e::quarticInOut, p);
        case Ease::InQuint:
            return Run(e::quinticIn, p);
        case Ease::OutQuint:
            return Run(e::quinticOut, p);
        case Ease::InOutQuint:
            return Run(e::quinticInOut, p);
        case Ease::InSine:
            return Run(e::sinusoidalIn, p);
        case Ease::OutSine:
            return Run(e::sinusoidalOut, p);
        case Ease::InOutSine:
            return Run(e::sinusoidalInOut, p);
        case Ease::InExpo:
            return Run(e::exponentialIn, p);
        case Ease::OutExpo:
            return Run(e::exponentialOut, p);
        case Ease::InOutExpo:
            return Run(e::exponentialInOut, p);
        case Ease::InCirc:
            return Run(e::circularIn, p);
        case Ease::OutCirc:
            return Run(e::circularOut, p);
        case Ease::InOutCirc:
            return Run(e::circularInOut, p);
        case Ease::InBack:
            // Dips below 0 first, so the tweened value briefly moves away from its end.
            return Run(e::backIn, p);
        case Ease::OutBack:
            return Run(e::backOut, p);
        case Ease::InOutBack:
            return Run(e::backInOut, p);
        case Ease::InElastic:
            return Run(e::elasticIn, p);
        case Ease::OutElastic:
            return Run(e::elasticOut, p);
        case Ease::InOutElastic:
            return Run(e::elasticInOut, p);
        case Ease::InBounce:
            return Run(e::bounceIn, p);
        case Ease::OutBounce:
            return Run(e::bounceOut, p);
        case Ease::InOutBounce:
            return Run(e::bounceInOut, p);
    }
    // Reached only by a value that names no enumerator, such as a cast integer, which then eases
    // linearly.
    return p;
}

}  // namespace Engine
