// The passengers walk to the bus's front door and step in during boarding, step out of its exit
// door on arrival, all inside the countdown; a cancelled countdown puts them back.
#include "routes/passenger_walk.h"

#include <gtest/gtest.h>

#include <string>

#include "game/bus_doors.h"
#include "tests/game/level_fixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vec3;
using LevelTest::LevelScene;
using Zelqor::Routes::BusStop;
using Zelqor::Routes::PassengerWalk;

// Fits a level scene with doors and walking passengers before it starts. The doorways hang on the
// vehicle templates, while each stop's passengers object gets the walk component, pointed at its
// own stop.
class WalkTest : public ::testing::Test {
  protected:
    LevelScene scene;

    WalkTest() {
        scene.world.Build([&] {
            for (SceneObject* bus : scene.vehicleTemplates) {
                auto& doors = bus->AddComponent<Zelqor::Game::BusDoors>();
                doors.frontDoorway = &scene.world.CreateObject("Front doorway", bus);
                // The doorways share x = 1.9 and lie 4.5 m apart along the bus, far enough for a
                // distance check to tell which one a passenger used.
                doors.frontDoorway->transform.SetLocalPosition({1.9f, 0, 4});
                doors.exitDoorway = &scene.world.CreateObject("Exit doorway", bus);
                doors.exitDoorway->transform.SetLocalPosition({1.9f, 0, -0.5f});
            }
            for (auto& place : scene.places) {
                for (BusStop* stop : place) {
                    float z = -2;
                    for (SceneObject* figure : stop->passengers->Children()) {
                        // z is raised before use, so the figures stand at z = 0, 2, 4 and so on.
                        // AllHome repeats this sum and must change with it.
                        figure->transform.SetLocalPosition({4, 0, z += 2});
                        // The clip is added under the name the tests later ask IsPlaying for. Each
                        // figure must already have an Animation, as the pointer is used unchecked.
                        figure->GetComponent<Engine::Animation>()->clips.push_back({"walk"});
                    }
                    stop->passengers->AddComponent<PassengerWalk>().stop = *stop;
                }
            }
        });
        scene.Start();
    }

    // Child order matters to the callers: the front figure is the first to step out and the back
    // one the last.
    static std::vector<SceneObject*> Figures(const BusStop& stop) {
        return stop.passengers->Children();
    }
    // A figure counts as away once its own active flag is off. A stop without figures gives true
    // at once.
    static bool AllAway(const BusStop& stop) {
        for (SceneObject* figure : Figures(stop)) {
            if (figure->ActiveSelf())
                return false;
        }
        return true;
    }
    // Names come in child order, with an empty string for a figure that has no current clip, so
    // two results can be compared whole.
    static std::vector<std::string> Clips(const BusStop& stop) {
        std::vector<std::string> clips;
        for (SceneObject* figure : Figures(stop)) {
            const auto* clip = figure->GetComponent<Engine::Animation>()->CurrentClip();
            clips.push_back(clip ? clip->name : "");
        }
        return clips;
    }
    // In place, playing what the stop gave them.
    static bool AllHome(const BusStop& stop, const std::vector<std::string>& clips) {
        // Homes are the constructor's offsets added to the stop's world position without any
        // rotation, so this fits stops that are not turned.
        float z = -2;
        for (SceneObject* figure : Figures(stop)) {
            const Vec3 home = stop.Object().transform.Position() + Vec3{4, 0, z += 2};
            if (!figure->ActiveSelf() || !LevelTest::Near(figure->transform.Position(), home))
                return false;
        }
        return Clips(stop) == clips;
    }
    // The doorway is looked up on the current vehicle at each call, so the result follows the bus
    // after a move. The name must match one given in the constructor.
    Vec3 Door(const char* name) {
        return scene.Vehicle()->Object().FindChild(name)->transform.Position();
    }
};

TEST_F(WalkTest, BoardingPassengersWalkToTheFrontDoorAndAreInBeforeTheCountdownEnds) {
    const BusStop& start = *scene.levels[0]->start;
    scene.Step();
    ASSERT_TRUE(start.CountdownRunning());
    SceneObject* first = Figures(start)[0];
    const float before = Vec3::Distance(first->transform.Position(), Door("Front doorway"));
    scene.StepSeconds(0.6f);
    EXPECT_TRUE(first->GetComponent<Engine::Animation>()->IsPlaying("walk"));
    // Half a metre of progress is asked for, so a figure that plays the clip on the spot fails.
    EXPECT_LT(Vec3::Distance(first->transform.Position(), Door("Front doorway")), before - 0.5f);

    // The wait ends on the first step with everyone inside, so the countdown check that follows
    // looks at that very moment.
    ASSERT_TRUE(scene.StepUntil([&] { return AllAway(start); }, 4.0f));
    EXPECT_TRUE(start.CountdownRunning()) << "everyone is in before the countdown ends";
    EXPECT_EQ(scene.controller->State(), Zelqor::GameState::Starting)
        << "the countdown keeps its length";
}

TEST_F(WalkTest, ArrivingPassengersStepOutOfTheExitDoorAndACancelPutsThemBack) {
    ASSERT_TRUE(scene.Board());
    const auto& level = *scene.levels[0];
    const BusStop& end = *level.end;
    // Clips are recorded before anyone walks. The first must not be "walk" already, or the later
    // comparison could not show that the stop's clip came back.
    const std::vector<std::string> clips = Clips(end);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_NE(clips[0], "walk");
    scene.PassRoute(level);
    scene.ParkAt(end);
    scene.Step();
    ASSERT_TRUE(end.CountdownRunning());
    SceneObject* last = Figures(end).back();
    EXPECT_FALSE(last->ActiveSelf()) << "still in the bus, waiting for the one before";
    SceneObject* first = Figures(end).front();
    EXPECT_TRUE(first->ActiveSelf());
    // Within 0.5 m of the exit doorway rules out the front one, 4.5 m further along.
    EXPECT_LT(Vec3::Distance(first->transform.Position(), Door("Exit doorway")), 0.5f);
    scene.StepSeconds(1);
    EXPECT_TRUE(last->ActiveSelf());
    EXPECT_TRUE(last->GetComponent<Engine::Animation>()->IsPlaying("walk"));

    // Half out of the bay: cancelled, everyone back in place with the stop's clip.
    scene.MoveVehicleTo(end.Object().transform.Position() + Vec3{-0.8f, 0, 0});
    // The stop notices the moved bus during a step, so the cancel is checked after one.
    scene.Step();
    EXPECT_FALSE(end.CountdownRunning());
    EXPECT_TRUE(AllHome(end, clips));

    // Parked again: out and along to their places by the end, which finishes the level.
    scene.ParkAt(end);
    // The walk starts afresh after the cancel and has to run through to the Finished state within
    // 5 seconds.
    ASSERT_TRUE(scene.StepUntil(
        [&] { return scene.controller->State() == Zelqor::GameState::Finished; }, 5.0f));
    scene.Step();
    // The same recorded clips serve again: a completed walk must restore them just as a cancelled
    // one does.
    EXPECT_TRUE(AllHome(end, clips));
}

}  // namespace
