/*
 * Feeds scripted touches to a World and checks the pan events that come out on the global gesture
 * signal. The fixture owns the world, puts both recognizers on one object and collects the events
 * in a vector. A test queues presses, moves and releases on the shared input, steps the world and
 * then reads that vector, so the input calls have to come before the step they are meant to
 * affect.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/gestures/gesture_input.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"

namespace Engine::Gestures {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Members initialise in declaration order: world has to stay first because the references below
// are taken from it.
class PanGesture : public ::testing::Test {
  protected:
    World world;
    GestureInput& input = GestureInput::Of(world);
    SceneObject& object = world.CreateObject("Gestures");
    GestureRecognizer& main = object.AddComponent<GestureRecognizer>();
    PanGestureRecognizer& pan = object.AddComponent<PanGestureRecognizer>();
    std::vector<GestureEvent> events;

    void SetUp() override {
        GestureRecognizer::GlobalGesture().AddListener(
            [this](const GestureEvent& e) { events.push_back(e); });
    }

    // Reduces the events to their states, so a whole sequence, including its length, is compared
    // in one assertion.
    std::vector<GestureState> States() const {
        std::vector<GestureState> s;
        for (const auto& e : events)
            s.push_back(e.state);
        return s;
    }
};

using S = GestureState;

TEST_F(PanGesture, BeginsPastTheDistanceRaisesEveryFrameWhileHeldAndEndsOnRelease) {
    input.Press(0, {100, 100});
    world.Step(kFrame);
    input.Move(0, {105, 100});
    world.Step(kFrame);
    EXPECT_TRUE(events.empty()) << "5 px is not yet a drag";

    // Now about 31.6 px from the press point. The Began event still has to carry that point, not
    // the place where the distance was passed.
    input.Move(0, {130, 110});
    world.Step(kFrame);
    ASSERT_EQ(States(), std::vector<S>{S::Began});
    ASSERT_EQ(events[0].fingers.size(), 1u);
    EXPECT_EQ(events[0].fingers[0].startPosition, (Vec2{100, 100}));
    EXPECT_EQ(events[0].fingers[0].position, (Vec2{130, 110}));
    EXPECT_EQ(events[0].recognizer, &pan);
    EXPECT_TRUE(pan.Dragging());

    world.StepFrames(3, kFrame);
    EXPECT_EQ(States(), (std::vector<S>{S::Began, S::Executing, S::Executing, S::Executing}))
        << "a held finger keeps raising one event per frame";
    EXPECT_EQ(events.back().fingers[0].position, (Vec2{130, 110}));

    // The last move and the release share a frame but differ in position, so the check can tell
    // the lift point (80) from the last move (90).
    input.Move(0, {90, 100});
    input.Release(0, {80, 100});
    world.Step(kFrame);
    ASSERT_EQ(events.back().state, S::Ended);
    EXPECT_EQ(events.back().fingers[0].position, (Vec2{80, 100})) << "where it was lifted";
    EXPECT_EQ(events.back().fingers[0].startPosition, (Vec2{100, 100}));
    EXPECT_FALSE(pan.Dragging());

    size_t count = events.size();
    world.StepFrames(3, kFrame);
    EXPECT_EQ(events.size(), count);
}

TEST_F(PanGesture, SeveralMovesInOneFrameGiveOneEvent) {
    // Began comes in the very first frame, because press and moves are all queued before the step.
    input.Press(0, {0, 0});
    input.Move(0, {20, 0});
    input.Move(0, {40, 0});
    input.Move(0, {60, 0});
    world.Step(kFrame);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].fingers[0].position, (Vec2{60, 0}));
}

TEST_F(PanGesture, FingersJoinInTouchOrderAndTheEndedEventCarriesTheLastOnes) {
    // Ids 3 and 7 differ from the list positions 0 and 1, so an id mistaken for an index would
    // show.
    input.Press(3, {0, 0});
    input.Move(3, {0, 50});
    world.Step(kFrame);
    // This finger never moves before it is counted: it joins a drag that is already running.
    input.Press(7, {200, 200});
    world.Step(kFrame);
    ASSERT_EQ(events.back().fingers.size(), 2u);
    EXPECT_EQ(events.back().fingers[0].id, 3);
    EXPECT_EQ(events.back().fingers[1].id, 7);

    input.Release(3, {0, 60});
    world.Step(kFrame);
    ASSERT_EQ(events.back().state, S::Executing);
    ASSERT_EQ(events.back().fingers.size(), 1u);
    EXPECT_EQ(events.back().fingers[0].id, 7) << "the first finger still down leads";

    input.Release(7, {210, 200});
    world.Step(kFrame);
    ASSERT_EQ(events.back().state, S::Ended);
    // No finger is down any more, yet the event still lists the one just lifted.
    EXPECT_EQ(events.back().fingers.size(), 1u);
}

TEST_F(PanGesture, BothSwitchesMustBeOnAndSwitchingOffEndsTheDragSilently) {
    pan.SetEnabled(false);
    input.Press(0, {0, 0});
    input.Move(0, {50, 0});
    world.StepFrames(2, kFrame);
    EXPECT_TRUE(events.empty());

    pan.SetEnabled(true);
    // Touch 0 is 50 px from its press point, but it went down while the recognizer was off and
    // stays ignored.
    world.StepFrames(2, kFrame);
    EXPECT_TRUE(events.empty()) << "a touch already down when the recognizer came on";
    input.Release(0, {50, 0});

    input.Press(1, {0, 0});
    input.Move(1, {50, 0});
    world.Step(kFrame);
    ASSERT_EQ(States(), std::vector<S>{S::Began});

    object.SetActive(false);
    world.StepFrames(2, kFrame);
    object.SetActive(true);
    world.StepFrames(2, kFrame);
    EXPECT_EQ(States(), std::vector<S>{S::Began}) << "no Ended, no new drag from that finger";
    EXPECT_FALSE(pan.Dragging());

    // Here pan itself stays enabled; the other component being off is enough to block a 50 px
    // drag.
    main.SetEnabled(false);
    input.Release(1, {50, 0});
    input.Press(2, {0, 0});
    input.Move(2, {0, -50});
    world.Step(kFrame);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(PanGesture, AReusedTouchIdIsANewFinger) {
    input.Press(0, {0, 0});
    input.Move(0, {50, 0});
    world.Step(kFrame);
    // Release and press with the same id fall into one frame. The old drag ends, and the new
    // finger, not yet moved, begins nothing.
    input.Release(0, {50, 0});
    input.Press(0, {300, 300});
    world.Step(kFrame);
    EXPECT_EQ(States(), (std::vector<S>{S::Began, S::Ended}));

    input.Move(0, {300, 350});
    world.Step(kFrame);
    ASSERT_EQ(events.back().state, S::Began);
    EXPECT_EQ(events.back().fingers[0].startPosition, (Vec2{300, 300}));
}

TEST_F(PanGesture, OneEventPerFrameEvenWithTwoMainComponents) {
    // Three frames give one Began and two Executing events; raising once per component would give
    // six.
    world.CreateObject("Second").AddComponent<GestureRecognizer>();
    input.Press(0, {0, 0});
    input.Move(0, {50, 0});
    world.StepFrames(3, kFrame);
    EXPECT_EQ(events.size(), 3u);
}

TEST_F(PanGesture, AHandlerMaySwitchTheRecognizerOffAndHearsItsOwnEventFirst) {
    std::vector<std::string> order;
    // The object goes off while its event is being raised. The global listener still hears that
    // event, and the two later frames add nothing.
    pan.gesture.AddListener([&](const GestureEvent&) {
        order.push_back("own");
        object.SetActive(false);
    });
    GestureRecognizer::GlobalGesture().AddListener(
        [&](const GestureEvent&) { order.push_back("global"); });
    input.Press(0, {0, 0});
    input.Move(0, {50, 0});
    world.StepFrames(3, kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"own", "global"}));
}

}  // namespace
}  // namespace Engine::Gestures
