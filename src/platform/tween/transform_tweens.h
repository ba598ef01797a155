// Tweens of a scene object's placement. The end value is fixed when the tween is made; the start
// value is read when it starts (after its delay).
#pragma once

#include "platform/core/math.h"
#include "platform/core/scene_object.h"
#include "platform/tween/tween.h"

namespace Engine::Tween {

// The world position.
TweenHandle MoveTo(SceneObject& target, Vec3 worldPosition, TweenSettings settings);
// The x, or the y, of the local scale; the other axes are left as they are while it plays.
TweenHandle ScaleXTo(SceneObject& target, float x, TweenSettings settings);
TweenHandle ScaleYTo(SceneObject& target, float y, TweenSettings settings);

}  // namespace Engine::Tween
