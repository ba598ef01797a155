// Easing curves: how a tween's progress over its duration maps to the share of the way from its
// start value to its end value.
#pragma once

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The share of the way at progress (0..1, clamped). Starts at 0 and ends at 1 (the exponential
// curves within a thousandth; a tween writes its exact end value anyway); the back and elastic
// curves leave [0, 1] on the way.
float EaseValue(Ease ease, float progress);

}  // namespace Engine
