/*
 * Runs size and fill tweens on a gauge inside a 400x200 panel and compares the result with easing
 * worked out by hand. The fixture owns the world, both objects and the image, so every test starts
 * from fresh ones. A test makes its tween first and then steps the world, since the frames carry
 * the value along.
 */
#include "platform/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/tween/ease.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace Engine {
namespace {

// A quarter is exact in binary, so four frames make exactly one second and sizes can be compared
// for equality.
constexpr float kFrame = 0.25f;

class UiTweenTest : public ::testing::Test {
  protected:
    World world;
    SceneObject& panel = UI::CreateUIObject(world, "Panel", nullptr, {400, 200});
    SceneObject& gauge = UI::CreateUIObject(world, "Gauge", &panel, {100, 20});
    UI::Image& image = gauge.AddComponent<UI::Image>();

    TweenSettings Linear(float duration) {
        TweenSettings settings;
        settings.duration = duration;
        settings.ease = Ease::Linear;
        return settings;
    }
};

TEST_F(UiTweenTest, SizeTweensTheSizeWhateverTheAnchors) {
    auto& rect = *gauge.GetComponent<UI::RectTransform>();
    rect.SetAnchors({0, 0}, {0.5f, 1});  // stretched over half the panel's width, all its height
    rect.SetSize({100, 20});
    // Half way, after two frames, the size is 100 + 200 * 0.5 by 20 + 40 * 0.5, or 200x40.
    Tween::SizeTo(rect, {300, 60}, Linear(1.0f));
    world.StepFrames(2, kFrame);
    EXPECT_EQ(rect.Size(), (Vec2{200, 40}));
    world.StepFrames(2, kFrame);
    EXPECT_EQ(rect.Size(), (Vec2{300, 60}));
}

TEST_F(UiTweenTest, FillBouncesFromWhereItStands) {
    image.SetFillAmount(0.5f);
    TweenSettings settings = Linear(1.0f);
    settings.ease = Ease::InOutBounce;
    Tween::FillAmountTo(image, 1.0f, settings);
    world.Step(kFrame);
    EXPECT_NEAR(image.FillAmount(), 0.5f + 0.5f * EaseValue(Ease::InOutBounce, 0.25f), 1e-5f);
    world.StepFrames(3, kFrame);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(UiTweenTest, FillSetAtOnceAfterTheTweenIsMadeStillEndsThere) {
    // How the fuel panel fills its gauge: a tween to 1, then the fill set to 1 at once.
    image.SetFillAmount(0.25f);
    TweenHandle tween = Tween::FillAmountTo(image, 1.0f, Linear(1.8f));
    image.SetFillAmount(1.0f);
    // Eight frames of 0.25 s run past the 1.8 s duration, so the tween has to finish.
    world.StepSeconds(2.0f, kFrame);
    EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(UiTweenTest, RemovedImageEndsItsTween) {
    TweenHandle tween = Tween::FillAmountTo(image, 0.0f, Linear(1.0f));
    world.Step(kFrame);
    world.DestroyImmediate(image);
    world.Step(kFrame);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(tween.IsComplete());
}

}  // namespace
}  // namespace Engine
