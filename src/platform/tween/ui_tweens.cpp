/*
 * Builds tweens for an element's size and an image's fill amount. Both functions pair a getter
 * with a setter and pass them to StartOn, which hands the finished tween to the tween module of
 * the world that the target belongs to.
 */
#include "platform/tween/ui_tweens.h"

#include "platform/core/scene_object.h"
#include "platform/tween/tween_module.h"

namespace Engine::Tween {
namespace {

// Getter and Setter are nested in a dependent type, so they take no part in template deduction and
// the lambdas below convert to them.
template <class Target, class Value>
TweenHandle StartOn(Target& target, Value end, typename PropertyTween<Target, Value>::Getter get,
                    typename PropertyTween<Target, Value>::Setter set, TweenSettings settings) {
    return TweenModule::Of(target.GetWorld())
        .Start(std::make_unique<PropertyTween<Target, Value>>(target, end, get, set),
               std::move(settings));
}

}  // namespace

TweenHandle SizeTo(UI::RectTransform& target, Vec2 size, TweenSettings settings) {
    return StartOn<UI::RectTransform, Vec2>(
        target, size, [](const UI::RectTransform& r) { return r.Size(); },
        [](UI::RectTransform& r, Vec2 v) { r.SetSize(v); }, std::move(settings));
}

TweenHandle FillAmountTo(UI::Image& target, float fillAmount, TweenSettings settings) {
    return StartOn<UI::Image, float>(
        target, fillAmount, [](const UI::Image& i) { return i.FillAmount(); },
        [](UI::Image& i, float v) { i.SetFillAmount(v); }, std::move(settings));
}

}  // namespace Engine::Tween
