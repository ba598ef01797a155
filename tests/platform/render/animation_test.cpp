/*
 * Checks how an Animation component picks clips by name and remembers what plays. The fixture puts
 * one on a scene object with three clips; the tests then play, switch and stop them, and capture
 * the log to see that an unknown name is refused with a warning.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"

namespace {

using Engine::Animation;

class AnimationClips : public ::testing::Test {
  protected:
    Engine::World world;
    // The initialiser uses world, so world has to stay declared above it.
    Animation& figure = [this]() -> Animation& {
        auto& a = world.CreateObject("Passenger").AddComponent<Animation>();
        a.clips = {{"idle", 2.0f, true}, {"celebration2", 1.5f, false}, {"celebration3"}};
        return a;
    }();
};

TEST_F(AnimationClips, PlayByNameRecordsTheClipAndWhenItStarted) {
    EXPECT_EQ(figure.CurrentClip(), nullptr);
    // Moves the clock off zero, so a start time that was never set could not match.
    world.StepSeconds(1.0f, 0.25f);

    ASSERT_TRUE(figure.Play("celebration2"));
    ASSERT_NE(figure.CurrentClip(), nullptr);
    EXPECT_EQ(figure.CurrentClip()->name, "celebration2");
    EXPECT_TRUE(figure.IsPlaying("celebration2"));
    EXPECT_FALSE(figure.IsPlaying("idle"));
    EXPECT_FLOAT_EQ(figure.StartTime(), world.Time().time);

    figure.Play("idle");
    EXPECT_TRUE(figure.IsPlaying("idle"));
    figure.Stop();
    EXPECT_EQ(figure.CurrentClip(), nullptr);
}

TEST_F(AnimationClips, UnknownClipWarnsAndKeepsThePlayingOne) {
    figure.Play("idle");
    Engine::LogCapture log;
    EXPECT_FALSE(figure.Play("celebration4"));
    EXPECT_TRUE(figure.IsPlaying("idle"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Warning);
    EXPECT_NE(log.Lines()[0].text.find("celebration4"), std::string::npos);
    EXPECT_NE(log.Lines()[0].text.find("Passenger"), std::string::npos);
}

}  // namespace
