// Tweens of UI elements. The end value is fixed when the tween is made; the start value is read
// when it starts (after its delay).
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Engine::Tween {

// The element's size (RectTransform::Size), whatever its anchors.
TweenHandle SizeTo(UI::RectTransform& target, Vec2 size, TweenSettings settings);
// The image's fill amount, 0..1; eases that overshoot are held within 0..1 by the image.
TweenHandle FillAmountTo(UI::Image& target, float fillAmount, TweenSettings settings);

}  // namespace Engine::Tween
