/*
 * Runs the game controller in a small world with the HUD and one vehicle, and checks its
 * countdown, its mode and state changes, failing, and the writing of the preference store. Start
 * builds the scene and steps its first frame, Run then sets the clock going, and each further
 * world step takes its frame length off the time left. The change events, the controller's
 * instance, the player vehicle and the preference store are shared beyond a single test, so the
 * tests remove their listeners and put the rest back. Loops that call Start again first destroy
 * the previous controller and HUD.
 */
#include "game/game_controller.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "game/level.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "routes/bus_stop.h"
#include "save/prefs_util.h"
#include "tests/hud/hud_fixture.h"

namespace {

using Engine::SceneObject;
using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Save::PrefsUtil;

class GameControllerTest : public ::testing::Test {
  protected:
    // Declared before the world, so it is constructed first and destroyed last, and covers
    // whatever the scene's objects read or write while they live.
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    HudTest::Hud hud;
    GameController* controller = nullptr;
    Engine::Vehicle::VehicleController* vehicle = nullptr;

    // Runs before the fixture's members are destroyed, so the shared player vehicle does not
    // outlast the world that owns it.
    void TearDown() override { Engine::Vehicle::PlayerVehicle::Set(nullptr); }

    // The scene, and its first frame.
    void Start() {
        world.Build([&] {
            hud = HudTest::BuildHud(world);
            vehicle = &HudTest::BuildVehicle(world);
            // Failing a level makes the vehicle's body kinematic, which
            // TimeFailedStopsTheVehicleAndCountsInEveryMode looks up on this object.
            vehicle->Object().AddComponent<Engine::Rigidbody>();
            controller = &world.CreateObject("Game").AddComponent<GameController>();
        });
        world.Step(0.02f);
    }
    // A level running with the given time left.
    void Run(float minutes, float seconds) {
        // The clock is written straight into the controller's fields, so no level is needed. It
        // must follow Start, whose first frame sets up the controller.
        controller->minutes = minutes;
        controller->seconds = seconds;
        controller->timeLimit = true;
        controller->SetState(GameState::Started);
    }
    const std::string& Timer() { return hud.controller->timerText->text; }
};

TEST_F(GameControllerTest, CountdownTexts) {
    struct Case {
        const char* name;
        float minutes, seconds, frame;
        std::vector<std::string> texts;  // after each step
    };
    // Seconds are cut, not rounded: 5.4 - 0.1 = 5.3 shows 05, and 10.05 - 0.06 = 9.99 shows 09. In
    // the last case the seconds go from 0.4 to 0.15, to -0.1, then to 59 of the new minute, and to
    // 58.75.
    const Case cases[] = {
        // The new minute starts at 59, so the first second of a full minute is lost at once.
        {"5:00", 5, 0, 1.0f / 60, {"", "04:58", "04:58"}},
        {"9:05.4", 9, 5.4f, 0.1f, {"09:05"}},
        {"12:30.2", 12, 30.2f, 0.1f, {"12:30"}},
        {"seconds below ten, as a real number", 0, 10.05f, 0.06f, {"00:09"}},
        // The step that crosses zero shows 01:00, the next starts the minute without a text,
        // the one after shows 00:58.
        {"1:00.4", 1, 0.4f, 0.25f, {"01:00", "01:00", "01:00", "00:58"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        // Clears what the first frame may have left, so a step that writes no text can be told
        // from one that does: the 5:00 case expects an empty text after its first step.
        hud.controller->SetTimerText("");
        Run(c.minutes, c.seconds);
        for (const std::string& expected : c.texts) {
            world.Step(c.frame);
            EXPECT_EQ(Timer(), expected);
        }
        EXPECT_EQ(controller->State(), GameState::Started);
        // The next case builds a new controller and HUD in the same world, so these must be gone
        // at once and not at the end of a frame.
        world.DestroyImmediate(controller->Object());
        world.DestroyImmediate(*hud.object);
    }
}

TEST_F(GameControllerTest, RunningOutOfTimeFailsInTheSameStep) {
    const struct {
        const char* name;
        float minutes, seconds;
        const char* textWhenFailing;
    } cases[] = {{"0:00", 0, 0, "0:00"}, {"0:00.01", 0, 0.01f, "00:00"}};
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        std::string textWhenFailing;
        // Reads the timer at the moment the event is raised. In the first case it still shows 0:00
        // then and 00:00 after the step, so the final text is written after the event.
        auto id = GameController::OnGameStateChanged.AddListener([&](GameState s) {
            if (s == GameState::Failed)
                textWhenFailing = Timer();
        });
        Run(c.minutes, c.seconds);
        world.Step(0.02f);
        // The event outlives this round, and the listener refers to a local string of the loop
        // body.
        GameController::OnGameStateChanged.RemoveListener(id);
        EXPECT_EQ(controller->State(), GameState::Failed);
        EXPECT_EQ(textWhenFailing, c.textWhenFailing);
        EXPECT_EQ(Timer(), "00:00");
        EXPECT_EQ(controller->minutes, 0);
        // The clock may overshoot: 0.01 - 0.02 leaves about -0.01 seconds.
        EXPECT_LE(controller->seconds, 0);

        world.Step(0.02f);
        EXPECT_EQ(Timer(), "00:00") << "the countdown stops by itself once the level failed";
        world.DestroyImmediate(controller->Object());
        world.DestroyImmediate(*hud.object);
    }
}

TEST_F(GameControllerTest, CountdownRunsOnlyWithTheTimeLimitWhileStarted) {
    Start();
    Run(3, 30);
    // Set after Run, which turns the time limit on.
    controller->timeLimit = false;
    world.Step(0.5f);
    EXPECT_EQ(controller->seconds, 30);
    controller->timeLimit = true;
    controller->SetState(GameState::Finished);
    world.Step(0.5f);
    EXPECT_EQ(controller->seconds, 30);
    controller->SetState(GameState::Started);
    // A quarter of a second is exact in binary, so 29.75 can be compared without a tolerance.
    world.Step(0.25f);
    EXPECT_EQ(controller->seconds, 29.75f);
}

TEST_F(GameControllerTest, TimeFailedStopsTheVehicleAndCountsInEveryMode) {
    Start();
    controller->SetMode(GameMode::Infinite);
    controller->SetState(GameState::Started);
    controller->TimeFailed();
    EXPECT_EQ(controller->State(), GameState::Failed);
    EXPECT_EQ(controller->PreviousState(), GameState::Started);
    EXPECT_TRUE(hud.Panel("pauseOverlay").ActiveSelf());
    EXPECT_TRUE(hud.Panel("finishFailed").ActiveSelf());
    EXPECT_FALSE(vehicle->controlEnabled);
    EXPECT_TRUE(vehicle->Object().GetComponent<Engine::Rigidbody>()->IsKinematic());
    EXPECT_EQ(Timer(), "00:00");
    EXPECT_EQ(Engine::Prefs::GetInt("TotalFailed"), 1);
    // A second call counts again although the state is already Failed.
    controller->TimeFailed();
    EXPECT_EQ(Engine::Prefs::GetInt("TotalFailed"), 2);
    Engine::Prefs::SetInt("TotalFailed", std::numeric_limits<int>::max());
    controller->TimeFailed();
    EXPECT_EQ(Engine::Prefs::GetInt("TotalFailed"), std::numeric_limits<int>::max())
        << "stops instead of wrapping round";
}

TEST_F(GameControllerTest, SettersStoreAndRaiseBeforeTheyReturn) {
    // The first frame runs before the listeners are added, so its own state changes are not among
    // those recorded.
    Start();
    struct Seen {
        GameMode mode, previous, stored;
    };
    std::vector<Seen> modes;
    auto modeId = GameController::OnGameModeChanged.AddListener([&](GameMode) {
        // The stored mode is read inside the listener, which shows that it is written before the
        // event is raised and not just before the setter returns.
        modes.push_back({controller->Mode(), controller->PreviousMode(), PrefsUtil::GameMode()});
    });
    std::vector<std::pair<GameState, GameState>> states;
    auto stateId = GameController::OnGameStateChanged.AddListener(
        [&](GameState) { states.emplace_back(controller->State(), controller->PreviousState()); });

    controller->SetMode(GameMode::Infinite);
    // Wipes the stored mode, so finding it again below proves that setting an unchanged mode still
    // writes it.
    Engine::Prefs::DeleteAll();
    controller->SetMode(GameMode::Infinite);
    controller->SetState(GameState::Started);
    controller->SetState(GameState::Started);
    GameController::OnGameModeChanged.RemoveListener(modeId);
    GameController::OnGameStateChanged.RemoveListener(stateId);

    ASSERT_EQ(modes.size(), 2u) << "setting the same mode raises the event again";
    EXPECT_EQ(modes[0].mode, GameMode::Infinite);
    EXPECT_EQ(modes[0].previous, GameMode::Levels);
    EXPECT_EQ(modes[0].stored, GameMode::Infinite);
    // Setting the same mode again moves it into the previous one too, so Levels is forgotten.
    EXPECT_EQ(modes[1].previous, GameMode::Infinite);
    EXPECT_EQ(modes[1].stored, GameMode::Infinite) << "and stores it again";
    EXPECT_EQ(states, (std::vector<std::pair<GameState, GameState>>{
                          {GameState::Started, GameState::Starting},
                          {GameState::Started, GameState::Started}}));
}

TEST_F(GameControllerTest, FirstFrameReadsTheStoredModeWithoutRaisingIt) {
    // Level mode loads the stored level; any other stored mode starts the infinite mode, whose
    // own mode change is the only one raised and remembers the stored mode as the previous one.
    const struct {
        int stored;
        std::vector<GameMode> raised;
        GameMode mode;
    } cases[] = {{0, {}, GameMode::Levels},
                 {1, {GameMode::Infinite}, GameMode::Infinite},
                 {2, {GameMode::Infinite}, GameMode::Infinite},
                 {7, {GameMode::Infinite}, GameMode::Infinite}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The round before leaves its mode in the store, which would otherwise decide this case.
        Engine::Prefs::DeleteAll();
        // Nothing is written for 0, so that case covers a store without an entry, which reads as
        // Levels.
        if (c.stored != 0)
            PrefsUtil::SetGameMode(static_cast<GameMode>(c.stored));
        std::vector<GameMode> raised;
        std::vector<GameState> states;
        // The listeners have to be in place before Start, because the events checked here are
        // raised in the first frame.
        auto modeId =
            GameController::OnGameModeChanged.AddListener([&](GameMode m) { raised.push_back(m); });
        auto stateId = GameController::OnGameStateChanged.AddListener(
            [&](GameState s) { states.push_back(s); });
        Engine::LogCapture log;
        Start();
        GameController::OnGameModeChanged.RemoveListener(modeId);
        GameController::OnGameStateChanged.RemoveListener(stateId);

        EXPECT_EQ(raised, c.raised);
        EXPECT_EQ(controller->Mode(), c.mode);
        EXPECT_EQ(PrefsUtil::GameMode(), c.mode);
        // Traced for 7: it is taken over as the current mode without an event, then the switch to
        // Infinite raises one, stores Infinite and leaves 7 as the previous mode.
        EXPECT_EQ(static_cast<int>(controller->PreviousMode()), c.stored);
        // The first frame's Starting, then the level's or the infinite mode's.
        EXPECT_EQ(states, (std::vector<GameState>{GameState::Starting, GameState::Starting}));
        world.DestroyImmediate(controller->Object());
        world.DestroyImmediate(*hud.object);
    }
}

TEST_F(GameControllerTest, ASecondControllerReplacesTheFirst) {
    Start();
    // The reference turns false once its object is destroyed, so it can be asked about the first
    // controller where a plain pointer would dangle.
    Engine::Ref<SceneObject> first(controller->Object());
    GameController* second = nullptr;
    world.Build([&] { second = &world.CreateObject("Game 2").AddComponent<GameController>(); });
    EXPECT_FALSE(first) << "the first controller's object is gone at once";
    // Destroying the first controller must not clear the instance that the second has taken over.
    EXPECT_EQ(GameController::Instance(), second);
    world.DestroyImmediate(second->Object());
    EXPECT_EQ(GameController::Instance(), nullptr);
}

TEST(GameControllerStore, PauseResumeAndQuitWriteTheStoreToDisk) {
    const auto path = std::filesystem::path(ZELQOR_BINARY_DIR) / "game_controller_store.db";
    std::filesystem::remove(path);
    // Swaps in a store backed by the file and keeps the one in use before, which is put back at
    // the end.
    auto previous = Engine::Prefs::Use(Engine::PreferenceStore::OpenFile(path));
    {
        // The inner block destroys the world, and the controller with it, while the file store is
        // still in use.
        Engine::World world;
        world.Build([&] { world.CreateObject("Game").AddComponent<GameController>(); });
        world.Step(0.02f);
        // Opens the file anew on each call, so it sees what has reached the disk and not what the
        // running store holds in memory. A key not yet written gives -1.
        auto onDisk = [&](const char* key) {
            return Engine::PreferenceStore::OpenFile(path)->GetInt(key, -1);
        };
        // Each of the three events gets a key of its own, so a write by an earlier one cannot pass
        // for its own.
        Engine::Prefs::SetInt("a", 1);
        world.SendApplicationPause(true);
        EXPECT_EQ(onDisk("a"), 1);
        Engine::Prefs::SetInt("b", 2);
        world.SendApplicationPause(false);
        EXPECT_EQ(onDisk("b"), 2);
        Engine::Prefs::SetInt("c", 3);
        world.SendApplicationQuit();
        EXPECT_EQ(onDisk("c"), 3);
    }
    Engine::Prefs::Use(previous);
    std::filesystem::remove(path);
}

TEST(GameControllerTime, TimeLeftPercentage) {
    using Zelqor::Game::TimeLeftPercentage;
    EXPECT_FLOAT_EQ(TimeLeftPercentage(9, 59, 9, 59), 100);
    // The time left comes first and the whole time second: 1:30 of 3:00 is 90 of 180 seconds, so
    // 50.
    EXPECT_FLOAT_EQ(TimeLeftPercentage(1, 30, 3, 0), 50);
    EXPECT_FLOAT_EQ(TimeLeftPercentage(0, 0, 9, 59), 0);
}

}  // namespace
