/*
 * Builds tweens that move a scene object or scale it along one axis. Each function pairs a getter
 * with a setter and hands them to StartOn, which wraps them in a PropertyTween and starts it in
 * the tween module of the target's world. The getter then supplies the start value and the setter
 * writes each step.
 */
#include "platform/tween/transform_tweens.h"

#include "platform/core/world.h"
#include "platform/tween/tween_module.h"

namespace Engine::Tween {
namespace {

// Getter and Setter are plain function pointers, so the lambdas passed in must capture nothing.
template <class Value>
TweenHandle StartOn(SceneObject& target, Value end,
                    typename PropertyTween<SceneObject, Value>::Getter get,
                    typename PropertyTween<SceneObject, Value>::Setter set,
                    TweenSettings settings) {
    return TweenModule::Of(target.GetWorld())
        .Start(std::make_unique<PropertyTween<SceneObject, Value>>(target, end, get, set),
               std::move(settings));
}

}  // namespace

TweenHandle MoveTo(SceneObject& target, Vec3 worldPosition, TweenSettings settings) {
    return StartOn<Vec3>(
        target, worldPosition, [](const SceneObject& o) { return o.transform.Position(); },
        [](SceneObject& o, Vec3 p) { o.transform.SetPosition(p); }, std::move(settings));
}

TweenHandle ScaleXTo(SceneObject& target, float x, TweenSettings settings) {
    return StartOn<float>(
        target, x, [](const SceneObject& o) { return o.transform.LocalScale().x; },
        [](SceneObject& o, float v) {
            // Reading the whole scale again at each write keeps the current y and z, so an x and a
            // y tween can run on one object together.
            Vec3 scale = o.transform.LocalScale();
            scale.x = v;
            o.transform.SetLocalScale(scale);
        },
        std::move(settings));
}

TweenHandle ScaleYTo(SceneObject& target, float y, TweenSettings settings) {
    return StartOn<float>(
        target, y, [](const SceneObject& o) { return o.transform.LocalScale().y; },
        [](SceneObject& o, float v) {
            Vec3 scale = o.transform.LocalScale();
            // With v at 0.5, a scale of (2, 1, 1) becomes (2, 0.5, 1).
            scale.y = v;
            o.transform.SetLocalScale(scale);
        },
        std::move(settings));
}

}  // namespace Engine::Tween
