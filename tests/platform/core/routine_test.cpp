// Timed routines: the five waits, handles, stopping, and what the time scale does to them.
#include <gtest/gtest.h>

#include "platform/core/world.h"

using Engine::RoutineHandle;
using Engine::SceneObject;
namespace Wait = Engine::Wait;
using Engine::World;

namespace {

// The routines are members and work on this object's fields: ticks shows how often a body got past
// a certain point, done that it reached its end.
class Waiter : public Engine::ComponentOf<Waiter> {
  public:
    int ticks = 0;
    bool done = false;
    bool flag = false;

    Engine::Routine CountScaled(float seconds, int times) {
        for (int i = 0; i < times; ++i) {
            co_await Wait::Seconds(seconds);
            ++ticks;
        }
        done = true;
    }
    Engine::Routine CountReal(float seconds) {
        co_await Wait::RealSeconds(seconds);
        ++ticks;
        done = true;
    }
    // Counts before it waits, so starting the routine already gives one tick and each frame after
    // that one more.
    Engine::Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await Wait::NextFrame();
        }
    }
    Engine::Routine UntilFlag() {
        // The condition reads the member through this each time it is checked, so a later change
        // of flag is seen.
        co_await Wait::Until([this] { return flag; });
        done = true;
    }
    // Stops itself halfway, as a callback that resets its owner would.
    Engine::Routine StopsItself() {
        ++ticks;
        // Stopping does not cut the body off at this point. It runs on to its next co_await and is
        // not resumed from there, so the tick above and the one below count and the last does not.
        StopAllRoutines();
        ++ticks;
        co_await Wait::NextFrame();
        ++ticks;
    }
};

struct Fixture {
    World world;
    SceneObject* object = nullptr;
    Waiter* waiter = nullptr;
    Fixture() {
        object = &world.CreateObject("waiter");
        waiter = &object->AddComponent<Waiter>();
    }
};

}  // namespace

TEST(Routines, StartingRunsUpToTheFirstWait) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->EveryFrame());
    EXPECT_EQ(f.waiter->ticks, 1);
    f.world.Step(0.02f);
    EXPECT_EQ(f.waiter->ticks, 2);
}

TEST(Routines, ScaledWaitResumesOnceEnoughGameTimePassed) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->CountScaled(0.1f, 3));
    // Four frames make 0.08 s, short of the 0.1 s asked for; the fifth completes the wait.
    f.world.StepFrames(4, 0.02f);
    EXPECT_EQ(f.waiter->ticks, 0);
    f.world.Step(0.02f);
    EXPECT_EQ(f.waiter->ticks, 1);
    // Two waits of five frames each remain. A routine that has finished is no longer counted as
    // running.
    f.world.StepFrames(10, 0.02f);
    EXPECT_TRUE(f.waiter->done);
    EXPECT_EQ(f.world.Routines().RunningCount(), 0u);
}

TEST(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    Fixture f;
    f.world.Time().timeScale = 0;
    f.waiter->StartRoutine(f.waiter->CountScaled(0.1f, 1));
    // A second waiter on the same object keeps the two done flags apart.
    auto& realWaiter = f.object->AddComponent<Waiter>();
    realWaiter.StartRoutine(realWaiter.CountReal(2.5f));
    // Three real seconds exceed the wait of 2.5, while game time stands still and the scaled wait
    // of 0.1 makes no progress.
    f.world.StepSeconds(3.0f, 0.05f);
    EXPECT_FALSE(f.waiter->done);
    EXPECT_TRUE(realWaiter.done);
    f.world.Time().timeScale = 1;
    f.world.StepSeconds(0.2f, 0.05f);
    EXPECT_TRUE(f.waiter->done);
}

TEST(Routines, RealWaitFollowsTheRealClockNotTheFrameClock) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->CountReal(1.0f));
    // The second argument is the real time passed. Two steps add up to 1.0 s of it, while the
    // frame clock has moved by only 0.04 s.
    f.world.Step(0.02f, 0.5f);
    EXPECT_FALSE(f.waiter->done);
    f.world.Step(0.02f, 0.5f);
    EXPECT_TRUE(f.waiter->done);
}

TEST(Routines, UntilIsCheckedEveryFrame) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->UntilFlag());
    f.world.StepFrames(3, 0.02f);
    EXPECT_FALSE(f.waiter->done);
    f.waiter->flag = true;
    f.world.Step(0.02f);
    EXPECT_TRUE(f.waiter->done);
}

TEST(Routines, DeactivatingTheObjectStopsThemButDisablingTheBehaviourDoesNot) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->EveryFrame());
    f.waiter->SetEnabled(false);
    f.world.StepFrames(2, 0.02f);
    // One tick from the start and one for each of the two frames, although the behaviour is
    // disabled.
    EXPECT_EQ(f.waiter->ticks, 3);
    // Off and on again with no frame between: the routine ends at the moment of switching off, and
    // switching on does not bring it back.
    f.object->SetActive(false);
    f.object->SetActive(true);
    f.world.StepFrames(2, 0.02f);
    EXPECT_EQ(f.waiter->ticks, 3);
    EXPECT_EQ(f.world.Routines().RunningCount(), 0u);
}

TEST(Routines, DeactivatingAnAncestorStopsThem) {
    Fixture f;
    auto& child = f.world.CreateObject("child", f.object);
    auto& waiter = child.AddComponent<Waiter>();
    waiter.StartRoutine(waiter.EveryFrame());
    // The child itself is not switched off; losing its effective state through the parent is
    // enough.
    f.object->SetActive(false);
    EXPECT_EQ(f.world.Routines().RunningCount(), 0u);
}

TEST(Routines, StopByHandleLeavesTheOthers) {
    Fixture f;
    RoutineHandle first = f.waiter->StartRoutine(f.waiter->EveryFrame());
    RoutineHandle second = f.waiter->StartRoutine(f.waiter->EveryFrame());
    EXPECT_NE(first, second);
    f.waiter->StopRoutine(first);
    EXPECT_FALSE(f.waiter->IsRoutineRunning(first));
    EXPECT_TRUE(f.waiter->IsRoutineRunning(second));
    f.world.Step(0.02f);
    // Both routines ticked once at their start, then only the second one in the frame: 2 + 1 = 3.
    EXPECT_EQ(f.waiter->ticks, 3);
    // Stopping the same handle a second time is allowed and does nothing.
    f.waiter->StopRoutine(first);
    f.waiter->StopAllRoutines();
    EXPECT_FALSE(f.waiter->IsRoutineRunning(second));
}

TEST(Routines, ARoutineStoppedWhileRunningEndsAtItsNextWait) {
    Fixture f;
    f.waiter->StartRoutine(f.waiter->StopsItself());
    EXPECT_EQ(f.waiter->ticks, 2);
    f.world.StepFrames(2, 0.02f);
    EXPECT_EQ(f.waiter->ticks, 2);
}

TEST(Routines, DestroyingTheOwnerStopsThemAndStaleHandlesAreSafe) {
    Fixture f;
    RoutineHandle handle = f.waiter->StartRoutine(f.waiter->EveryFrame());
    f.world.DestroyImmediate(*f.object);
    f.world.Step(0.02f);
    // Asked through the world because the waiter itself is gone. A handle may outlive its routine;
    // it then reads as not running, and stopping it has no effect.
    EXPECT_FALSE(f.world.Routines().IsRunning(handle));
    f.world.Routines().Stop(handle);
    EXPECT_EQ(f.world.Routines().RunningCount(), 0u);
}

namespace {
class EndOfFrameWriter : public Engine::ComponentOf<EndOfFrameWriter> {
  public:
    // Not owned and used without a null check, so it has to be set before the world's first step.
    std::vector<std::string>* journal = nullptr;
    void OnFrame() override { journal->push_back("frame"); }
    void OnLateFrame() override { journal->push_back("late"); }
    void OnPhysicsStep() override { journal->push_back("physics"); }
    Engine::Routine Loop() {
        for (;;) {
            // Waiting first means that starting the routine writes nothing; its first entry falls
            // into the next frame.
            co_await Wait::NextFrame();
            journal->push_back("routine");
            co_await Wait::EndOfFrame();
            journal->push_back("end");
        }
    }
};
}  // namespace

TEST(FrameOrder, PhysicsThenFrameThenRoutinesThenLateThenEndOfFrame) {
    std::vector<std::string> journal;
    World world;
    auto& o = world.CreateObject("o");
    auto& writer = o.AddComponent<EndOfFrameWriter>();
    writer.journal = &journal;
    writer.StartRoutine(writer.Loop());
    world.Step(0.02f);
    EXPECT_EQ(journal, (std::vector<std::string>{"physics", "frame", "routine", "late", "end"}));
}

TEST(FrameOrder, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    std::vector<std::string> journal;
    World world;
    auto& o = world.CreateObject("o");
    o.AddComponent<EndOfFrameWriter>().journal = &journal;
    // One long frame is divided into physics steps: 0.05 s gives two of them, and the rest is too
    // short for a third.
    world.Step(0.05f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), 2);
    journal.clear();
    world.Time().timeScale = 0;
    world.StepFrames(5, 0.05f);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "physics"), 0);
    // Frame hooks go on at time scale zero. They see a delta of 0 and can use the unscaled one
    // instead.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "frame"), 5);
    EXPECT_FLOAT_EQ(world.Time().deltaTime, 0.0f);
    EXPECT_FLOAT_EQ(world.Time().unscaledDeltaTime, 0.05f);
}
