// Loading a level, its boarding countdown, the next level, a restart and the return to the
// start, in the small driving scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/disable_button_when_levels_complete.h"
#include "game/level_loader.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "save/prefs_util.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace LevelTest;
using Zelqor::Save::PrefsUtil;

// Reads the state in the hierarchy, so an object whose own flag is on still counts as hidden under
// a parent that is switched off. Checks on a single object's own flag use ActiveSelf() instead.
bool Active(const Engine::Component& component) {
    return component.Object().ActiveInHierarchy();
}

// Nothing is stored and no vehicle is placed beforehand, so Start() has to fall back on its
// defaults for the level and for the vehicle. The later tests build on the state checked here:
// level 0 selected, two minutes on the clock, and the bus at the origin, waiting to board.
TEST(LevelFlow, FirstStartOnAnEmptyStoreLoadsLevelZeroAndStoresIt) {
    LevelScene scene;
    Engine::LogCapture log;
    scene.Start();

    EXPECT_EQ(PrefsUtil::ActiveLevel(), 0);
    EXPECT_EQ(scene.controller->ActiveLevelNum(), 0);
    EXPECT_EQ(scene.controller->selectedLevel, scene.levels[0]);
    EXPECT_EQ(scene.controller->State(), GameState::Starting);
    EXPECT_EQ(scene.controller->Mode(), GameMode::Levels);
    EXPECT_EQ(scene.controller->minutes, 2);
    EXPECT_EQ(scene.controller->seconds, 0);

    // Only this level, its two stops and its route are shown.
    EXPECT_TRUE(Active(*scene.levels[0]));
    EXPECT_FALSE(Active(*scene.levels[1]));
    EXPECT_TRUE(Active(*scene.levels[0]->path));
    EXPECT_FALSE(Active(*scene.levels[1]->path));
    for (Level* trip : scene.AllTrips())
        EXPECT_FALSE(Active(*trip->path)) << trip->Object().Name();
    // The first index is the place and the second the role, 0 for the start stop and 1 for the end
    // stop. Only places[0][0] and places[0][1] may be on; a stop left on at another place would
    // show up with its two indices in the message.
    for (int p = 0; p < kPlaces; ++p) {
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(Active(*scene.places[p][s]), p == 0) << p << " " << s;
    }
    BusStop& start = *scene.places[0][0];
    BusStop& end = *scene.places[0][1];
    EXPECT_EQ(start.type, BusStop::BusStopType::Start);
    EXPECT_EQ(end.type, BusStop::BusStopType::End);
    EXPECT_EQ(start.Level(), scene.levels[0]);
    EXPECT_EQ(end.Level(), scene.levels[0]);
    EXPECT_FALSE(start.startIcon->ActiveSelf()) << "no start icon in level mode";

    // No vehicle in the scene: the first template is copied to the spawn point, held still.
    ASSERT_NE(scene.Vehicle(), nullptr);
    EXPECT_EQ(scene.PlayerObject(), &scene.Vehicle()->Object());
    EXPECT_EQ(scene.Vehicle()->Object().Name(), "Bus A");
    EXPECT_EQ(log.Count("Player is null"), 1);
    EXPECT_FALSE(log.Contains("Car controller is null!"));
    EXPECT_TRUE(Near(scene.VehiclePosition(), Vec3{}));
    // During boarding the bus is held by its switched-off controls alone, and its body stays under
    // physics. That differs from GoToStart() and TimeFailed(), which leave the body kinematic.
    EXPECT_FALSE(scene.Vehicle()->controlEnabled);
    EXPECT_FALSE(scene.Vehicle()->Body()->IsKinematic());
    EXPECT_FALSE(scene.controller->timeLimit);

    // The boarding countdown is on its way.
    EXPECT_TRUE(scene.Shown("timerCount"));
}

// Steps frame by frame until timeLimit turns true, which marks the end of boarding, and collects
// the countdown texts on the way. The state, the controls and the stop's colour are checked in
// each frame that shows a text before that point.
TEST(LevelFlow, BoardingCountdownShowsThreeTwoOneThenStartsTheLevel) {
    LevelScene scene;
    scene.Start();
    const float began = scene.world.Time().time;
    std::vector<std::string> texts;
    // The five-second bound ends the loop even if the countdown never finishes; the checks on the
    // texts and the duration then fail instead of the test hanging.
    while (!scene.controller->timeLimit && scene.world.Time().time - began < 5) {
        scene.Step();
        if (scene.CountDownText().empty())
            continue;
        // A text stays up for many frames, so it is stored only when it differs from the last one.
        // Frames reading 3, 3, 2, 2, 1 give 3, 2, 1, while a 3 that returns after the 1 is stored
        // again.
        if (texts.empty() || texts.back() != scene.CountDownText())
            texts.push_back(scene.CountDownText());
        // Asked again after the step, because the step that ends the countdown also sets
        // timeLimit. In that frame the level has already started and the boarding checks no longer
        // hold.
        if (!scene.controller->timeLimit) {
            EXPECT_EQ(scene.controller->State(), GameState::Starting);
            EXPECT_FALSE(scene.Vehicle()->controlEnabled);
            EXPECT_EQ(scene.BoxColor(*scene.places[0][0]), Engine::Color::Green());
        }
    }
    // The "0" of the last test is replaced by "3" in the same frame.
    EXPECT_EQ(texts, (std::vector<std::string>{"3", "2", "1", "3"}));
    const float took = scene.world.Time().time - began;
    EXPECT_GE(took, 3.0f);
    // The start may come up to 0.1 s and two frames after the three seconds, but the check above
    // allows none before them.
    EXPECT_LE(took, 3.0f + 0.1f + 2 * kStep);

    EXPECT_EQ(scene.controller->State(), GameState::Started);
    EXPECT_TRUE(scene.Vehicle()->controlEnabled);
    EXPECT_TRUE(scene.Vehicle()->EngineStarting() || scene.Vehicle()->engineOn);
    EXPECT_EQ(scene.InfoText(), kTaskMessage);
    EXPECT_TRUE(scene.Shown("infoBox"));
    EXPECT_TRUE(scene.Shown("minimapIndicatior"));
    EXPECT_TRUE(scene.Shown("timeDown"));
    EXPECT_FALSE(scene.Shown("timerCount"));
    EXPECT_FALSE(Active(*scene.places[0][0])) << "the start stop disappears";
    EXPECT_TRUE(Active(*scene.places[0][1]));
    EXPECT_EQ(scene.BoxColor(*scene.places[0][0]), Engine::Color::White());

    // The level's clock runs from the next frame.
    scene.Step();
    // The level starts with 2 * 60 + 0 = 120 seconds, so a single frame must already bring the
    // total below 120.
    EXPECT_LT(scene.controller->minutes * 60 + scene.controller->seconds, 120);
}

// The six contact flags are static members, shared by all stops, so a contact counted too early at
// one stop would be seen by the others as well. Boarding at the end shows that the ignored
// contacts don't keep the level from starting.
TEST(LevelFlow, ContactsAtTheStartStopCountNothingBeforeTheClockStarts) {
    LevelScene scene;
    scene.Start();
    // The bus stands in the start bay for the whole countdown.
    scene.Step(50);
    EXPECT_FALSE(BusStop::back || BusStop::backLeft || BusStop::backRight || BusStop::front ||
                 BusStop::frontLeft || BusStop::frontRight);
    EXPECT_FALSE(scene.places[0][0]->IsTriggered());
    ASSERT_TRUE(scene.Board());
}

// The scene has two levels and two vehicle templates, so 1 is the last valid index of both. A
// stored level 5 becomes 1 and a stored vehicle 7 becomes "Bus B", while the negative vehicle -2
// goes to the first entry, "Bus A". Each corrected index costs one warning, and valid ones cost
// none.
TEST(LevelFlow, StoredIndicesBeyondTheScenesListsTakeTheLastEntryWithOneWarning) {
    const struct {
        const char* name;
        int activeLevel, truckId;
        int loaded;
        const char* vehicle;
        int warnings;
    } cases[] = {
        {"both in range", 1, 1, 1, "Bus B", 0},
        {"level beyond", 5, 0, 1, "Bus A", 1},
        {"vehicle beyond", 0, 7, 0, "Bus B", 1},
        {"vehicle negative", 0, -2, 0, "Bus A", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene scene;
        // Both values have to be in the store before Start(), which picks the level and the
        // vehicle from them. Each case gets its own scene, so nothing loaded by the case before
        // can satisfy the checks.
        PrefsUtil::SetActiveLevel(c.activeLevel);
        Engine::Prefs::SetInt("TruckID", c.truckId);
        Engine::LogCapture log;
        scene.Start();
        EXPECT_EQ(scene.controller->ActiveLevelNum(), c.loaded);
        EXPECT_EQ(scene.controller->selectedLevel, scene.levels[c.loaded]);
        EXPECT_EQ(scene.Vehicle()->Object().Name(), c.vehicle);
        EXPECT_TRUE(Near(scene.VehiclePosition(),
                         scene.levels[c.loaded]->spawnPoint->transform.Position()));
        int warnings = 0;
        // find() == 0 accepts only lines that begin with "Stored", so other warnings of the start,
        // and the same word further along in a line, are not counted. The condition adds 1 or 0.
        for (const auto& line : log.Lines())
            warnings += line.level == Engine::LogLevel::Warning && line.text.find("Stored") == 0;
        EXPECT_EQ(warnings, c.warnings);
    }
}

// The bus starts away from the spawn point, so finding it at the origin proves a move. The same
// controller pointer and the single object tagged "Player" show that the bus was reused and no
// template was copied.
TEST(LevelFlow, AVehicleAlreadyInTheSceneIsMovedToTheSpawnPoint) {
    LevelScene scene;
    SceneObject* bus = nullptr;
    scene.world.Build([&] {
        bus = &scene.world.CreateObject("Scene bus");
        Engine::Vehicle::BuildVehicle(*bus);
        bus->transform.SetPosition({5, 0, 40});
    });
    Engine::LogCapture log;
    scene.Start();
    EXPECT_FALSE(log.Contains("Player is null"));
    EXPECT_FALSE(log.Contains("Car controller is null!"));
    EXPECT_EQ(scene.Vehicle(), bus->GetComponent<VehicleController>());
    EXPECT_TRUE(Near(scene.VehiclePosition(), Vec3{}));
    EXPECT_EQ(scene.world.FindAllWithTag("Player").size(), 1u) << "no second vehicle";
}

// Two candidates compete: the shell has the "Player" tag but no controller, and the bus has a
// controller but not the tag. The shell found by its tag is still moved to the spawn point, then
// the missing controller is logged once and the bus is taken and moved there too.
TEST(LevelFlow, APlayerObjectWithoutAControllerGivesWayToThePlayerVehicle) {
    LevelScene scene;
    SceneObject* shell = nullptr;
    SceneObject* bus = nullptr;
    scene.world.Build([&] {
        shell = &scene.world.CreateObject("Shell");
        shell->SetTag("Player");
        shell->transform.SetPosition({-5, 0, 20});
        bus = &scene.world.CreateObject("Untagged bus");
        Engine::Vehicle::BuildVehicle(*bus);
        // BuildVehicle() leaves a bus with the "Player" tag, which the test above relies on.
        // Without this line a search by tag could return the bus, and the case with the missing
        // controller would not be reached.
        bus->SetTag("Untagged");
        bus->transform.SetPosition({5, 0, 40});
    });
    Engine::LogCapture log;
    scene.Start();
    EXPECT_EQ(log.Count("Car controller is null!"), 1);
    EXPECT_FALSE(log.Contains("Player is null"));
    EXPECT_EQ(shell->transform.Position(), Vec3{});
    EXPECT_EQ(scene.Vehicle(), bus->GetComponent<VehicleController>());
    EXPECT_TRUE(Near(scene.VehiclePosition(), Vec3{}));
    EXPECT_FALSE(scene.Vehicle()->controlEnabled);
    ASSERT_TRUE(scene.Board());
    EXPECT_TRUE(scene.Vehicle()->controlEnabled) << "the boarding callback drives that vehicle";
}

TEST(LevelFlow, NextLevelStoresBothLevelNumbersAndLoadsTheNextLevel) {
    LevelScene scene;
    scene.Start();
    ASSERT_TRUE(scene.Board());
    // The panels are switched on by hand so that finding them hidden afterwards is the work of
    // NextLevel() and not just their state from before.
    for (const char* panel : {"pauseOverlay", "finishSuccess", "timeDown"})
        scene.hud.Panel(panel).SetActive(true);

    scene.controller->NextLevel();
    for (const char* panel : {"pauseOverlay", "finishSuccess", "timeDown"})
        EXPECT_FALSE(scene.Shown(panel)) << panel;
    EXPECT_EQ(scene.controller->ActiveLevelNum(), 1);
    EXPECT_EQ(PrefsUtil::ActiveLevel(), 1);
    // The level number is kept under a second key too, and this is the one the scenery and button
    // tests at the end of the file set. If only one of the two were written, the scenery or the
    // button could disagree with the loaded level.
    EXPECT_EQ(Engine::Prefs::GetInt("TruckLevelID"), 1);
    EXPECT_EQ(scene.controller->selectedLevel, scene.levels[1]);
    EXPECT_EQ(scene.controller->State(), GameState::Starting);
    EXPECT_FALSE(Active(*scene.levels[0]));
    EXPECT_FALSE(Active(*scene.levels[0]->path));
    // Boarding hides the start stop of level 0 but leaves its end stop on, so loading level 1 has
    // to switch this one off itself.
    EXPECT_FALSE(Active(*scene.places[0][1]));
    EXPECT_TRUE(Active(*scene.places[1][0]));
    EXPECT_TRUE(Active(*scene.places[1][1]));
    EXPECT_TRUE(Near(scene.VehiclePosition(), scene.places[1][0]->Object().transform.Position()));
    ASSERT_TRUE(scene.Board());
    EXPECT_EQ(scene.controller->State(), GameState::Started);
}

TEST(LevelFlow, NextLevelInInfiniteModeOnlyHidesThePanels) {
    LevelScene scene;
    scene.Start();
    ASSERT_TRUE(scene.Board());
    scene.controller->SetMode(GameMode::Infinite);
    // "finishFailed" is added to the panels that NextLevel() hides, to show that it leaves this
    // one alone.
    for (const char* panel : {"pauseOverlay", "finishSuccess", "timeDown", "finishFailed"})
        scene.hud.Panel(panel).SetActive(true);

    scene.controller->NextLevel();
    for (const char* panel : {"pauseOverlay", "finishSuccess", "timeDown"})
        EXPECT_FALSE(scene.Shown(panel)) << panel;
    EXPECT_TRUE(scene.Shown("finishFailed"));
    EXPECT_EQ(scene.controller->ActiveLevelNum(), 0);
    EXPECT_EQ(PrefsUtil::ActiveLevel(), 0);
    // GetInt() could not tell a stored 0 from a missing entry, so the key itself is looked for: in
    // this mode nothing may be written.
    EXPECT_FALSE(Engine::Prefs::HasKey("TruckLevelID"));
    EXPECT_EQ(scene.controller->State(), GameState::Started);
}

TEST(LevelFlow, RestartAfterATimeOutLoadsTheSameLevelAgain) {
    LevelScene scene;
    scene.Start();
    ASSERT_TRUE(scene.Board());
    // Away from the spawn point, so that the position check after the restart can fail if the bus
    // is not brought back.
    scene.MoveVehicleTo({0, 0, 40});
    scene.controller->TimeFailed();
    // Running out of time freezes the body. The restart has to undo this, or the bus could not be
    // driven after the second boarding.
    ASSERT_TRUE(scene.Vehicle()->Body()->IsKinematic());
    ASSERT_TRUE(scene.Shown("finishFailed"));

    scene.controller->RestartGame();
    for (const char* panel : {"pauseOverlay", "finishFailed", "timeDown"})
        EXPECT_FALSE(scene.Shown(panel)) << panel;
    EXPECT_EQ(scene.controller->State(), GameState::Starting);
    EXPECT_EQ(scene.controller->selectedLevel, scene.levels[0]);
    EXPECT_EQ(scene.controller->minutes, 2);
    EXPECT_TRUE(Near(scene.VehiclePosition(), Vec3{}));
    EXPECT_FALSE(scene.Vehicle()->Body()->IsKinematic());
    EXPECT_TRUE(Active(*scene.places[0][0])) << "the start stop is back for boarding";
    ASSERT_TRUE(scene.Board());
    EXPECT_EQ(scene.controller->State(), GameState::Started);
}

// The default spawn point is the target only in Infinite mode while no trip is running, that is in
// Starting or Failed. In Levels mode the state makes no difference, and during a trip the target
// is the spawn point of the selected level.
TEST(LevelFlow, GoToStartTargetsByModeAndStateAndDrivesAgainAfterAPause) {
    const struct {
        const char* name;
        GameMode mode;
        GameState state;
        bool toDefaultSpawn;
    } cases[] = {
        {"level running", GameMode::Levels, GameState::Started, false},
        {"level boarding", GameMode::Levels, GameState::Starting, false},
        {"level finished", GameMode::Levels, GameState::Finished, false},
        {"roaming between trips", GameMode::Infinite, GameState::Starting, true},
        {"after a failed trip", GameMode::Infinite, GameState::Failed, true},
        {"during a trip", GameMode::Infinite, GameState::Started, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene scene;
        scene.Start();
        ASSERT_TRUE(scene.Board());
        scene.MoveVehicleTo({3, 0, 50});
        scene.controller->SetMode(c.mode);
        scene.controller->SetState(c.state);
        // Set after the mode and the state, so that each case has levels[0] selected when the
        // target is chosen, also those in Infinite mode.
        scene.controller->selectedLevel = scene.levels[0];

        scene.controller->GoToStart();
        const Vec3 target = c.toDefaultSpawn ? scene.defaultSpawn->transform.Position()
                                             : scene.levels[0]->spawnPoint->transform.Position();
        EXPECT_EQ(scene.VehiclePosition(), target);
        EXPECT_TRUE(scene.Vehicle()->Body()->IsKinematic());
        EXPECT_FALSE(scene.Vehicle()->controlEnabled);
        EXPECT_FALSE(scene.Vehicle()->engineOn);

        // The bus is held for about 0.1 s. One frame before that the controls must still be off;
        // the two frames that follow pass the mark with one to spare, and by then the body is free
        // and the engine is on or starting.
        scene.StepSeconds(0.1f - kStep);
        EXPECT_FALSE(scene.Vehicle()->controlEnabled);
        scene.Step(2);
        EXPECT_FALSE(scene.Vehicle()->Body()->IsKinematic());
        EXPECT_TRUE(scene.Vehicle()->controlEnabled);
        EXPECT_TRUE(scene.Vehicle()->EngineStarting() || scene.Vehicle()->engineOn);
    }
}

TEST(LevelFlow, GoToStartWithoutAPlayerVehicleDoesNothing) {
    LevelScene scene;
    scene.Start();
    // Only the registration as player vehicle is cleared; the object stays in the scene, so its
    // position can still be compared.
    Engine::Vehicle::PlayerVehicle::Set(nullptr);
    const Vec3 before = scene.PlayerObject()->transform.Position();
    scene.controller->GoToStart();
    // Since GoToStart() does part of its work after a delay, some frames pass before the check, so
    // that a move made later would be noticed too.
    scene.Step(10);
    EXPECT_TRUE(Near(scene.PlayerObject()->transform.Position(), before));
}

TEST(LevelFlow, SetupInInfiniteModeLeavesTheEndStopAndTheRouteHidden) {
    LevelScene scene;
    scene.Start();
    scene.controller->SetMode(GameMode::Infinite);
    scene.controller->SetState(GameState::Starting);
    Level& trip = *scene.trips[1][0];
    // Both stops are switched off first. The start stop being on afterwards is then due to
    // Setup(), and the end stop being off shows that Setup() did not touch it or hid it.
    trip.end->Object().SetActive(false);
    trip.start->Object().SetActive(false);

    trip.Setup();
    EXPECT_FALSE(Active(*trip.end));
    EXPECT_FALSE(Active(*trip.path));
    EXPECT_FALSE(Active(*scene.levels[0]->path)) << "every route is hidden";
    EXPECT_TRUE(Active(*trip.start));
    EXPECT_EQ(trip.start->Level(), &trip);
    EXPECT_EQ(trip.start->type, BusStop::BusStopType::Start);
    EXPECT_TRUE(trip.start->startIcon->ActiveSelf());

    // In Infinite mode the route takes this separate call after Setup(), whereas loading a level
    // shows its route straight away.
    trip.ShowPaths();
    EXPECT_TRUE(Active(*trip.path));
}

// With three scenery objects the last index is 2, so a stored 7 shows object 2. The loop over all
// three also checks that the other two are off.
TEST(LevelScenery, ShowsTheStoredLevelsObjectAndTheLastBeyondTheList) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {7, 2}};
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        // Declared before the world, so it is destroyed after it: the in-memory store is still
        // there while the world's components are torn down.
        HudTest::ScopedMemoryPrefs prefs;
        Engine::World world;
        Engine::Prefs::SetInt("TruckLevelID", c.stored);
        std::vector<SceneObject*> scenery;
        world.Build([&] {
            auto& loader = world.CreateObject("Scenery").AddComponent<Zelqor::Game::LevelLoader>();
            for (int i = 0; i < 3; ++i) {
                scenery.push_back(&world.CreateObject("Scenery " + std::to_string(i)));
                loader.Levels.emplace_back(scenery.back());
            }
        });
        world.Step(kStep);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(scenery[i]->ActiveSelf(), i == c.shown) << i;
    }
}

// Ten levels have the indices 0 to 9. At 8 one more level follows and the button stays usable; at
// 9 none does, and a stored 12, beyond the list, counts as finished too.
TEST(LevelButton, DisabledOnceTheStoredLevelIsTheLast) {
    const struct {
        int stored;
        bool interactable;
    } cases[] = {{8, true}, {9, false}, {12, false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.stored);
        HudTest::ScopedMemoryPrefs prefs;
        Engine::World world;
        Engine::Prefs::SetInt("TruckLevelID", c.stored);
        Engine::UI::Button* button = nullptr;
        world.Build([&] {
            auto& controller = world.CreateObject("Game").AddComponent<GameController>();
            for (int i = 0; i < 10; ++i) {
                controller.levels.emplace_back(&world.CreateObject("Level").AddComponent<Level>());
            }
            SceneObject& object = world.CreateObject("Next");
            button = &object.AddComponent<Engine::UI::Button>();
            object.AddComponent<Zelqor::Game::DisableButtonWhenLevelsComplete>();
        });
        // No frame is stepped before this check, so the button must already have its state when
        // Build() returns.
        EXPECT_EQ(button->interactable, c.interactable);
        // It never makes the button interactive again.
        Engine::Prefs::SetInt("TruckLevelID", 0);
        // With 0 now stored, levels remain. Switching the object off and on gives the component a
        // chance to decide again, and the cases 9 and 12 must still end with a disabled button.
        button->Object().SetActive(false);
        button->Object().SetActive(true);
        EXPECT_EQ(button->interactable, c.interactable);
    }
}

}  // namespace
