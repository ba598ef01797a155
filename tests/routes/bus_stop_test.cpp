// The stops' parking volumes, the parking check, the countdown and the passengers, in the small
// driving scene: the bus is placed in the bays and the real trigger contacts report it.
#include "routes/bus_stop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "save/prefs_util.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace LevelTest;
using Zelqor::Save::PrefsUtil;
using TriggerType = BusStopTriggerItem::BusStopTriggerType;

// The six flags are static members of BusStop, shared by all stops, so this tells that some volume
// holds the bus but not which stop it belongs to.
bool AnyFlag() {
    return BusStop::back || BusStop::backLeft || BusStop::backRight || BusStop::front ||
           BusStop::frontLeft || BusStop::frontRight;
}

// Level 0 running, the task message's cool-down over, so that the next message shows.
class ArrivalTest : public ::testing::Test {
  protected:
    // Declared first because members are built in order and the two references below are taken
    // from it. Here end is the second stop of the first pair in places, the one the tests park at.
    LevelScene scene;
    BusStop& end = *scene.places[0][1];
    Level& level = *scene.levels[0];

    // Boards the bus so that the state is Started, then checks the message still showing, because
    // later tests compare against it to see whether a warning replaced it. A failed ASSERT here
    // keeps the test body from running.
    void SetUp() override {
        scene.Start();
        ASSERT_TRUE(scene.Board());
        scene.StepSeconds(5.1f);
        ASSERT_EQ(scene.InfoText(), kTaskMessage);
    }

    // The countdown's texts as they change, until the state leaves Started or maxSeconds pass.
    std::vector<std::string> CountDown(float maxSeconds = 5) {
        std::vector<std::string> texts;
        // The recording is done inside the condition itself, so the texts are sampled as the scene
        // is stepped, with no second loop.
        scene.StepUntil(
            [&] {
                // Only a change from the last entry is stored. A value that comes back later is
                // stored again, which is how a display reset shows up as a second "3".
                if (texts.empty() || texts.back() != scene.CountDownText())
                    texts.push_back(scene.CountDownText());
                // Tested after the text is taken, so the text showing when the state leaves
                // Started is still part of the result.
                return scene.controller->State() != GameState::Started;
            },
            maxSeconds);
        return texts;
    }
};

TEST(BusStopTriggerItem, EachVolumeCountsOnlyItsOwnTag) {
    struct Case {
        TriggerType type;
        bool player, back, front;
    };
    // The four side volumes answer to the Player tag alone, while Back and Front each answer to
    // the tag of their own name. A bus therefore needs three kinds of tagged colliders to set all
    // six flags.
    const Case cases[] = {
        {TriggerType::Back, false, true, false},      {TriggerType::BackLeft, true, false, false},
        {TriggerType::BackRight, true, false, false}, {TriggerType::Front, false, false, true},
        {TriggerType::FrontLeft, true, false, false}, {TriggerType::FrontRight, true, false, false},
    };
    // A bare world is enough: Counts is called on the class with a type and a collider, so no
    // stop, level or contact is needed.
    Engine::World world;
    auto collider = [&](const char* tag) -> Engine::Collider& {
        SceneObject& object = world.CreateObject(tag);
        object.SetTag(tag);
        return object.AddComponent<Engine::BoxCollider>();
    };
    Engine::Collider& player = collider("Player");
    Engine::Collider& back = collider("Back");
    Engine::Collider& front = collider("Front");
    Engine::Collider& road = collider("Road");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        EXPECT_EQ(BusStopTriggerItem::Counts(c.type, player), c.player);
        EXPECT_EQ(BusStopTriggerItem::Counts(c.type, back), c.back);
        EXPECT_EQ(BusStopTriggerItem::Counts(c.type, front), c.front);
        // The Road tag must count for no type, or ground touching a volume would look like a
        // parked bus.
        EXPECT_FALSE(BusStopTriggerItem::Counts(c.type, road));
    }
}

TEST_F(ArrivalTest, ParkingWithAPointMissingWarnsAndDoesNotCountDown) {
    scene.MoveVehicleTo({0, 0, 35});
    scene.ParkAt(end);
    // All six flags and the stop's own trigger are set, so the parking itself is complete and only
    // the unpassed route holds the countdown back.
    EXPECT_TRUE(BusStop::AllFlagsSet());
    EXPECT_TRUE(end.IsTriggered());
    EXPECT_EQ(scene.InfoText(), kRouteWarning);
    EXPECT_TRUE(scene.Shown("minimapIndicatior"));

    // Longer than the three-second countdown, so one running without its display would have
    // finished the level by now.
    scene.StepSeconds(4.5f);
    EXPECT_EQ(scene.controller->State(), GameState::Started);
    EXPECT_FALSE(scene.Shown("timerCount"));
    // The box turns green when a countdown runs; white confirms that none was started.
    EXPECT_EQ(LevelScene::BoxColor(end), Engine::Color::White());
}

TEST_F(ArrivalTest, AStartStopWithAPointMissingShowsNothing) {
    // A stop from another pair, attached to the running level by hand and given the Start type, so
    // that only the type differs from the previous test's situation.
    BusStop& other = *scene.places[2][0];
    other.SetLevel(&level);
    other.type = BusStop::BusStopType::Start;
    other.Object().SetActive(true);
    scene.ParkAt(other);
    scene.StepSeconds(1);
    EXPECT_TRUE(other.IsTriggered());
    // Still the message from SetUp: a Start stop does not even give the route warning that an End
    // stop gives.
    EXPECT_EQ(scene.InfoText(), kTaskMessage);
    EXPECT_FALSE(scene.Shown("timerCount"));
}

TEST_F(ArrivalTest, WithEveryPointPassedTheCountdownFinishesTheLevel) {
    // Created before parking so that the line logged on finishing falls inside the capture.
    Engine::LogCapture log;
    scene.PassRoute(level);
    scene.ParkAt(end);
    EXPECT_TRUE(scene.Shown("timerCount"));
    // The last "3" is the display put back to its first value as the countdown ends, not a second
    // countdown.
    EXPECT_EQ(CountDown(), (std::vector<std::string>{"3", "2", "1", "3"}));

    EXPECT_EQ(scene.controller->State(), GameState::Finished);
    EXPECT_FALSE(scene.Shown("timerCount"));
    EXPECT_FALSE(scene.Shown("timeDown"));
    EXPECT_TRUE(scene.Shown("pauseOverlay"));
    EXPECT_TRUE(scene.Shown("finishSuccess"));
    EXPECT_TRUE(scene.Shown("finishSuccess3Star"));
    EXPECT_EQ(PrefsUtil::Coins(), 500 + 150);
    EXPECT_EQ(PrefsUtil::GetLevelStars(0), 3);
    // The stars are read through PrefsUtil and again under the raw key, which pins the key name
    // for level 0 as well as the value.
    EXPECT_EQ(Engine::Prefs::GetInt("Star0"), 3);
    EXPECT_EQ(Engine::Prefs::GetInt("TotalPassed"), 1);
    EXPECT_FALSE(scene.Vehicle()->controlEnabled);
    // Searching backwards from position 0 can only match at the start, so a result of 0 means the
    // line begins with this text.
    EXPECT_EQ(log.Lines().back().text.rfind("Passed Time Percentage: ", 0), 0u);

    // Finished: the parking check does nothing more.
    scene.StepSeconds(5);
    // The bus is still in the bay after more than a whole countdown; a second finish would have
    // paid the coins again.
    EXPECT_EQ(PrefsUtil::Coins(), 500 + 150);
}

TEST_F(ArrivalTest, ARouteWithoutPointsLetsTheCountdownStartAtOnce) {
    // Forward waypoints are not points that must be passed, so turning all of them into that type
    // leaves nothing missing, and PassRoute is not needed.
    for (const auto& waypoint : level.path->waypoints)
        waypoint->type = Waypoint::WaypointType::Forward;
    scene.ParkAt(end);
    EXPECT_TRUE(scene.Shown("timerCount"));
    CountDown();
    EXPECT_EQ(scene.controller->State(), GameState::Finished);
}

TEST_F(ArrivalTest, LeavingASideVolumeCancelsAndParkingAgainStartsAfresh) {
    scene.PassRoute(level);
    scene.ParkAt(end);
    scene.StepSeconds(1.5f);
    // One and a half seconds in: "3" covers the first second and "2" the next, so the countdown is
    // caught midway.
    ASSERT_EQ(scene.CountDownText(), "2");
    ASSERT_EQ(LevelScene::BoxColor(end), Engine::Color::Green());

    // Off to the left: the right-hand volumes lose the body, the others still hold it.
    scene.MoveVehicleTo(end.Object().transform.Position() + Vec3{-0.8f, 0, 0});
    EXPECT_FALSE(BusStop::backRight);
    EXPECT_FALSE(BusStop::frontRight);
    // The stop stays triggered because four volumes still hold the bus. This is what sets the case
    // apart from leaving all of them at once, where nothing is cancelled.
    EXPECT_TRUE(end.IsTriggered());
    EXPECT_EQ(LevelScene::BoxColor(end), Engine::Color::White());
    EXPECT_EQ(scene.CountDownText(), "3");
    EXPECT_FALSE(scene.Shown("timerCount"));
    scene.StepSeconds(4);
    EXPECT_EQ(scene.controller->State(), GameState::Started);

    scene.ParkAt(end);
    const float parked = scene.world.Time().time;
    CountDown();
    EXPECT_EQ(scene.controller->State(), GameState::Finished);
    // Measured from the second parking. A countdown that resumed where it was cancelled would need
    // only about 1.5 seconds more, so three full seconds prove a fresh start.
    EXPECT_GE(scene.world.Time().time - parked, 3.0f);
}

TEST_F(ArrivalTest, TimeRunningOutDuringTheCountdownStillFinishesWithoutStars) {
    scene.PassRoute(level);
    scene.ParkAt(end);
    scene.controller->minutes = 0;
    // Half a second is left against a countdown of three, so the clock runs out first and the
    // countdown ends later, both within the four seconds stepped below.
    scene.controller->seconds = 0.5f;
    std::vector<GameState> states;
    auto id =
        GameController::OnGameStateChanged.AddListener([&](GameState s) { states.push_back(s); });
    Engine::LogCapture log;
    scene.StepSeconds(4);
    // The event is static and outlives this test, while the listener holds a reference to the
    // local vector; it has to go before the vector does.
    GameController::OnGameStateChanged.RemoveListener(id);

    // The order matters: failing does not stop the countdown, which then moves the state on to
    // Finished.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Failed, GameState::Finished}));
    // The step that ran out left the seconds a little below zero: no time left at all.
    ASSERT_FALSE(log.Lines().empty());
    const std::string& line = log.Lines().back().text;
    ASSERT_EQ(line.rfind("Passed Time Percentage: ", 0), 0u) << line;
    // The prefix is 24 characters long, so the number starts at index 24.
    EXPECT_LE(std::stof(line.substr(24)), 0.0f) << line;
    for (const char* stars : {"finishSuccess1Star", "finishSuccess2Star", "finishSuccess3Star"})
        EXPECT_FALSE(scene.Shown(stars)) << stars;
    // The key is absent rather than stored as 0, and GetLevelStars answers 0 for it.
    EXPECT_FALSE(Engine::Prefs::HasKey("Star0"));
    EXPECT_EQ(PrefsUtil::GetLevelStars(0), 0);
    EXPECT_EQ(PrefsUtil::Coins(), 500 + 150) << "the coins are paid all the same";
}

TEST_F(ArrivalTest, LeavingEveryVolumeInOneStepDoesNotCancel) {
    scene.PassRoute(level);
    scene.ParkAt(end);
    scene.StepSeconds(0.5f);
    scene.MoveVehicleTo({0, 0, 50});
    // With every volume left in the same step the stop is no longer triggered, and the countdown
    // goes on without the bus.
    EXPECT_FALSE(end.IsTriggered());
    EXPECT_FALSE(AnyFlag());
    EXPECT_TRUE(scene.Shown("timerCount"));
    CountDown();
    EXPECT_EQ(scene.controller->State(), GameState::Finished);
}

TEST_F(ArrivalTest, SwitchingTheStopOffStopsTheCountdownWithoutResettingTheDisplay) {
    scene.PassRoute(level);
    scene.ParkAt(end);
    scene.StepSeconds(0.5f);
    end.Object().SetActive(false);
    // Switching the object off clears the shared flags although the bus has not moved, so they
    // cannot linger for the next stop.
    EXPECT_FALSE(AnyFlag());
    scene.StepSeconds(4);
    EXPECT_EQ(scene.controller->State(), GameState::Started);
    EXPECT_EQ(LevelScene::BoxColor(end), Engine::Color::Green());
    EXPECT_TRUE(scene.Shown("timerCount"));
    // Only half a second had passed, so the text was still on its first value when the countdown
    // stopped; the green box and the visible timer show that no reset took place.
    EXPECT_EQ(scene.CountDownText(), "3");
}

TEST_F(ArrivalTest, CheckStatesCountsTheItemsOwnStateWhichNothingSets) {
    scene.PassRoute(level);
    scene.ParkAt(end);
    scene.StepSeconds(0.5f);
    ASSERT_TRUE(scene.Shown("timerCount"));
    // Six items, none reporting: a running countdown is cancelled, none is started.
    end.CheckStates();
    // The bus is still parked with its contacts intact, yet the countdown ends, because this check
    // asks the items and not the shared flags.
    EXPECT_FALSE(scene.Shown("timerCount"));
    end.CheckStates();
    EXPECT_FALSE(scene.Shown("timerCount"));

    // Without items every check passes: the countdown starts.
    BusStop& bare = *scene.places[3][1];
    // With no items there is none that fails to report, so the check passes on an empty list. The
    // route is already passed and the type is End, which leaves nothing else in the way.
    bare.items.clear();
    bare.SetLevel(&level);
    bare.type = BusStop::BusStopType::End;
    bare.Object().SetActive(true);
    bare.CheckStates();
    EXPECT_TRUE(scene.Shown("timerCount"));
}

TEST(BusStopPassengers, CelebrateUntilTheGameStartsThenIdle) {
    LevelScene scene;
    BusStop& stop = *scene.places[3][0];
    scene.world.Build([&] {
        // Twenty figures make a one-sided draw very unlikely: with two equally likely clips, all
        // twenty would match about once in 500,000 runs.
        for (int i = 0; i < 20; ++i) {
            SceneObject& figure = scene.world.CreateObject("Extra", stop.passengers.Get());
            figure.AddComponent<Engine::Animation>().clips = {
                {"idle"}, {"celebration2"}, {"celebration3"}};
        }
    });
    scene.Start();
    stop.Object().SetActive(true);
    auto clips = [&] {
        std::vector<std::string> names;
        for (auto* figure : stop.passengers->GetComponentsInChildren<Engine::Animation>())
            names.push_back(figure->CurrentClip() ? figure->CurrentClip()->name : "none");
        return names;
    };
    stop.PlayInfinite();
    int celebrations[2] = {0, 0};
    for (const std::string& name : clips()) {
        ASSERT_TRUE(name == "celebration2" || name == "celebration3") << name;
        // The comparison serves as the index: celebration2 counts in slot 0 and celebration3 in
        // slot 1.
        ++celebrations[name == "celebration3"];
    }
    EXPECT_GT(celebrations[0], 0) << "each figure draws its own clip";
    EXPECT_GT(celebrations[1], 0);

    scene.controller->SetState(GameState::Started);
    // The clip is chosen from the game state at the time of the call, so it is called again after
    // the change.
    stop.PlayInfinite();
    for (const std::string& name : clips())
        EXPECT_EQ(name, "idle");
}

TEST(BusStopReset, ClearsTheParkingButNotTheDisplay) {
    LevelScene scene;
    scene.Start();
    BusStop& stop = *scene.places[0][0];
    scene.StepSeconds(1);
    ASSERT_EQ(LevelScene::BoxColor(stop), Engine::Color::Green());
    // Set by hand, so that the reset has flags to clear that do not depend on where the bus
    // stands.
    BusStop::front = BusStop::backLeft = true;
    stop.SetIsTriggered(true);

    stop.Reset();
    EXPECT_FALSE(AnyFlag());
    EXPECT_FALSE(stop.IsTriggered());
    EXPECT_EQ(LevelScene::BoxColor(stop), Engine::Color::Green());
    EXPECT_TRUE(scene.Shown("timerCount"));
    // The boarding countdown was stopped with the stop's routines.
    scene.StepSeconds(4);
    // Four seconds would have completed the boarding countdown; the state is still Starting and no
    // time limit runs.
    EXPECT_EQ(scene.controller->State(), GameState::Starting);
    EXPECT_FALSE(scene.controller->timeLimit);
}

}  // namespace
