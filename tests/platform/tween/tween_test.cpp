/*
 * Checks tweens by stepping a World by hand and reading the target's transform after the frames. A
 * factory such as ScaleXTo returns a TweenHandle, and the tween moves on as the world steps: it
 * waits out its delay, takes its start value and eases towards the end, with onStart and
 * onComplete called on the way. Callbacks write into a list of events, so the tests can compare
 * order as well as values. Later tests destroy targets, kill or restart tweens, and pair them with
 * routines.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tween_module.h"

namespace Engine {
namespace {

// Frames of a quarter second: every time in these tests is exact in binary.
constexpr float kFrame = 0.25f;

class TweenTest : public ::testing::Test {
  protected:
    World world;
    SceneObject& object = world.CreateObject("Target");
    std::vector<std::string> events;

    float ScaleX() const { return object.transform.LocalScale().x; }
    void Frame() { world.Step(kFrame); }
};

TEST_F(TweenTest, WaitsItsDelayThenPlaysAndCompletes) {
    TweenSettings settings;
    settings.delay = 0.5f;
    settings.duration = 1.0f;
    settings.ease = Ease::Linear;
    settings.onStart = [&] { events.push_back("start at " + std::to_string(ScaleX())); };
    settings.onComplete = [&] { events.push_back("complete at " + std::to_string(ScaleX())); };
    TweenHandle tween = Tween::ScaleXTo(object, 3.0f, settings);

    // Frames 1-2 wait (the creation frame does not count, so the delay ends in frame 2); then a
    // quarter of the way per frame.
    std::vector<float> seen;
    for (int i = 0; i < 7; ++i) {
        Frame();
        seen.push_back(ScaleX());
    }
    // The scale goes from 1 to 3 in four frames, 0.5 a frame. The delay ends exactly on frame 2,
    // which leaves no time over for playing and still shows 1. The repeated 3 shows that the end
    // value stays.
    EXPECT_EQ(seen, (std::vector<float>{1.0f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.0f}));
    EXPECT_EQ(events, (std::vector<std::string>{"start at " + std::to_string(1.0f),
                                                "complete at " + std::to_string(3.0f)}));
    EXPECT_TRUE(tween.HasStarted());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(TweenModule::Of(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, ReadsItsStartValueWhenItStartsNotWhenMade) {
    TweenSettings settings;
    settings.delay = 0.25f;
    settings.duration = 0.5f;
    settings.ease = Ease::Linear;
    Tween::ScaleXTo(object, 0.0f, settings);
    object.transform.SetLocalScale({4, 1, 1});

    Frame();  // starts from 4
    Frame();
    // The delay ends in the first frame and the second covers 0.25 of 0.5 seconds: 4 + (0 - 4) *
    // 0.5 = 2. A start value of 1, read at creation, would give 0.5.
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
}

TEST_F(TweenTest, MapsTheBounceOntoANonZeroStart) {
    object.transform.SetLocalScale({0.5f, 1, 1});
    TweenSettings settings;
    settings.duration = 1.0f;
    settings.ease = Ease::InOutBounce;
    Tween::ScaleXTo(object, 1.0f, settings);

    Frame();  // a quarter through
    // The curve value scales the distance and is added to the start: 0.5 + 0.5 * 0.1171875 =
    // 0.55859375.
    EXPECT_NEAR(ScaleX(), 0.5f + 0.5f * 0.1171875f, 1e-5f);
    Frame();
    EXPECT_NEAR(ScaleX(), 0.75f, 1e-5f);
}

TEST_F(TweenTest, MovesTheWorldPositionAndScalesOneAxisAtATime) {
    SceneObject& parent = world.CreateObject("Parent");
    parent.transform.SetPosition({10, 0, 0});
    object.SetParent(&parent, false);
    object.transform.SetLocalScale({2, 3, 4});

    TweenSettings settings;
    settings.duration = 0.5f;
    Tween::MoveTo(object, {0, 5, 0}, settings);
    Tween::ScaleYTo(object, 1.0f, settings);
    world.StepFrames(4, kFrame);

    // The parent stands at x 10, so world x 0 is local x -10. Both tweens run on one object at
    // once, and the scale's x and z must come through unchanged.
    EXPECT_EQ(object.transform.Position(), (Vec3{0, 5, 0}));
    EXPECT_EQ(object.transform.LocalPosition(), (Vec3{-10, 5, 0}));
    EXPECT_EQ(object.transform.LocalScale(), (Vec3{2, 1, 4}));
}

TEST_F(TweenTest, StandsStillWhileTimeIsStopped) {
    TweenSettings settings;
    settings.duration = 1.0f;
    settings.ease = Ease::Linear;
    TweenHandle tween = Tween::ScaleXTo(object, 2.0f, settings);
    Frame();
    Frame();
    world.Time().timeScale = 0;
    world.StepFrames(10, kFrame);
    // Two frames of a quarter each give 1 + 0.5 = 1.5; the ten stopped frames add nothing, and the
    // next two finish the remaining half.
    EXPECT_FLOAT_EQ(ScaleX(), 1.5f);
    world.Time().timeScale = 1;
    world.StepFrames(2, kFrame);
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndWhenItStarts) {
    TweenSettings settings;
    settings.duration = 0;
    settings.onStart = [&] { events.push_back("start"); };
    settings.onComplete = [&] { events.push_back("complete"); };
    Tween::ScaleXTo(object, 5.0f, settings);
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "complete"}));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenUntouchedAndSilently) {
    TweenSettings settings;
    settings.delay = 0.5f;
    settings.onStart = [&] { events.push_back("start"); };
    settings.onComplete = [&] { events.push_back("complete"); };
    TweenHandle waiting = Tween::ScaleXTo(object, 2.0f, settings);
    SceneObject& other = world.CreateObject("Other");
    TweenHandle playing = Tween::MoveTo(other, {1, 1, 1}, {});
    // One frame leaves the first tween half way through its delay, so its target is destroyed
    // before it has started.
    Frame();

    world.DestroyImmediate(object);
    world.Destroy(other);  // gone at the end of this frame
    Frame();
    // Destroy takes effect at the end of the frame before this one, so this is the first frame run
    // without the second target.
    Frame();

    EXPECT_FALSE(waiting.IsActive());
    EXPECT_FALSE(playing.IsActive());
    EXPECT_FALSE(waiting.HasStarted());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(TweenModule::Of(world).ActiveCount(), 0u);
    // Handles of ended tweens stay usable.
    waiting.Kill();
    waiting.Restart();
    EXPECT_FALSE(waiting.IsActive());
}

TEST_F(TweenTest, TargetDestroyedByAnEarlierCallbackOfTheSameFrameIsNotWritten) {
    SceneObject& victim = world.CreateObject("Victim");
    victim.transform.SetLocalScale({7, 1, 1});
    TweenSettings first;
    first.duration = 0;
    first.onComplete = [&] { world.DestroyImmediate(victim); };
    // Made first and so run first: its completion destroys the victim before the second tween gets
    // its turn in the same frame.
    Tween::ScaleXTo(object, 2.0f, first);
    TweenHandle second = Tween::ScaleXTo(victim, 0.0f, {});
    Frame();
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(second.HasStarted());
}

TEST_F(TweenTest, KeptTweenHoldsItsEndUntilRestartedOrKilled) {
    TweenSettings settings;
    settings.duration = 0.5f;
    settings.ease = Ease::Linear;
    settings.killOnComplete = false;
    int completions = 0;
    settings.onComplete = [&] { ++completions; };
    TweenHandle tween = Tween::ScaleXTo(object, 3.0f, settings);
    // Five frames for a two-frame tween, so completing more than once while held would show in the
    // count.
    world.StepFrames(5, kFrame);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_EQ(completions, 1);

    // Restarting reads the start value again: from wherever the object is now.
    object.transform.SetLocalScale({1, 1, 1});
    tween.Restart();
    EXPECT_FALSE(tween.IsComplete());
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 2.0f);
    Frame();
    EXPECT_EQ(completions, 2);

    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    world.StepFrames(2, kFrame);
    EXPECT_EQ(TweenModule::Of(world).ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
    TweenSettings killsItself;
    killsItself.duration = 1.0f;
    // Declared before its tween because onStart captures it by reference; the callback runs in a
    // later frame, when the handle has been assigned.
    TweenHandle self;
    killsItself.onStart = [&] { self.Kill(); };
    self = Tween::ScaleXTo(object, 9.0f, killsItself);

    // A chain: the next tween is made inside the completion and counts from the next frame.
    TweenSettings first;
    first.duration = 0.25f;
    first.ease = Ease::Linear;
    TweenHandle next;
    first.onComplete = [&] {
        TweenSettings second;
        second.duration = 0.25f;
        next = Tween::MoveTo(object, {0, 4, 0}, second);
    };
    Tween::MoveTo(object, {0, 2, 0}, first);

    // Both start; the scale kills itself before writing anything, the move completes and chains.
    Frame();
    EXPECT_FLOAT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(object.transform.Position(), (Vec3{0, 2, 0}));
    EXPECT_TRUE(next.IsActive());
    // The chained tween exists but has used no time yet, so it must reach its end in the next
    // frame, not this one.
    EXPECT_FALSE(next.HasStarted());
    Frame();
    EXPECT_EQ(object.transform.Position(), (Vec3{0, 4, 0}));
    EXPECT_FALSE(self.IsActive());
}

// A routine waiting delay + duration, started together with a tween, ends in the frame the tween
// completes (and routines run first), which is what labels counting up with flying coins rely on.
class WaitsThenRecords : public ComponentOf<WaitsThenRecords> {
  public:
    // Not owned; it has to be set before a routine resumes and must outlive it.
    std::vector<std::string>* events = nullptr;
    Routine WaitAndRecord(float seconds) {
        co_await Wait::Seconds(seconds);
        events->push_back("routine frame " + std::to_string(Time().frameCount));
    }
};

TEST_F(TweenTest, EndsInTheSameFrameAsARoutineWithTheSameWait) {
    auto& waiter = object.AddComponent<WaitsThenRecords>();
    waiter.events = &events;
    world.StepFrames(3, 1.0f / 60.0f);
    for (int i = 0; i < 10; ++i) {
        TweenSettings settings;
        // The ends run from 0.6 to 0.19 * 9 + 0.6 = 2.31 seconds, inside the 3 seconds stepped
        // below, and lie far enough apart that the pairs do not interleave.
        settings.delay = 0.19f * static_cast<float>(i);
        settings.duration = 0.6f;
        settings.onComplete = [&] {
            events.push_back("tween frame " + std::to_string(world.Time().frameCount));
        };
        Tween::MoveTo(object, {}, settings);
        waiter.StartRoutine(waiter.WaitAndRecord(settings.duration + settings.delay));
    }
    world.StepSeconds(3.0f, 1.0f / 60.0f);
    ASSERT_EQ(events.size(), 20u);
    for (size_t i = 0; i < events.size(); i += 2) {
        EXPECT_EQ(events[i].substr(0, 8), "routine ");
        // Cutting the 8 characters of "routine " and the 6 of "tween " leaves texts of the form
        // "frame N" that must agree. The routine's entry comes first in each pair.
        EXPECT_EQ(events[i].substr(8), events[i + 1].substr(6))
            << events[i] << " / " << events[i + 1];
    }
}

TEST(TweenHandles, StaySafeAfterTheirWorldHasGone) {
    TweenHandle handle;
    {
        World world;
        SceneObject& object = world.CreateObject("Target");
        handle = Tween::ScaleXTo(object, 2.0f, {});
        world.Step(0.1f);
        EXPECT_TRUE(handle.IsActive());
    }
    EXPECT_FALSE(handle.IsActive());
    // On a handle whose world is gone both calls have to do nothing; the handle is declared
    // outside the block so that it outlives the world.
    handle.Restart();
    handle.Kill();
    EXPECT_FALSE(TweenHandle().IsActive());
}

}  // namespace
}  // namespace Engine
