// The first drive's hints: shown on the first level of a fresh store with the controls of the
// device in use, gone for good once the bus moves, never shown again.
#include "hud/first_drive_hints.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/game_controller.h"
#include "platform/gestures/gesture_input.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "save/prefs_util.h"
#include "tests/game/level_fixture.h"
#include "tests/hud/hud_fixture.h"
#include "tests/platform/vehicle/vehicle_fixture.h"

namespace {

using Engine::SceneObject;
using Engine::Vehicle::InputDevice;
using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Hud::FirstDriveHints;
namespace UI = Engine::UI;

class FirstDriveHintsTest : public ::testing::Test {
  protected:
    HudTest::ScopedMemoryPrefs prefs;
    std::unique_ptr<VehicleTest::DrivingRange> range;
    GameController* controller = nullptr;
    FirstDriveHints* hints = nullptr;

    // The driving scene loads: a controller, the hints on the HUD, the bus on the range.
    void LoadScene() {
        range.reset();
        range = std::make_unique<VehicleTest::DrivingRange>();
        Engine::World& world = range->world;
        world.Build([&] {
            controller = &world.CreateObject("GameController").AddComponent<GameController>();
            SceneObject& canvas = UI::CreateUIObject(world, "HUD", nullptr);
            canvas.AddComponent<UI::Canvas>();
            SceneObject& holder = UI::CreateUIObject(world, "Hints", &canvas);
            hints = &holder.AddComponent<FirstDriveHints>();
            SceneObject& panel = UI::CreateUIObject(world, "Overlay", &holder);
            panel.AddComponent<UI::Image>();
            hints->panel = panel;
            hints->controlsText =
                UI::CreateUIObject(world, "Controls", &panel).AddComponent<UI::Text>();
            hints->goalText = UI::CreateUIObject(world, "Goal", &panel).AddComponent<UI::Text>();
        });
        range->Step();
    }

    bool PanelShown() const { return hints->panel->ActiveSelf(); }
    const std::string& Controls() const { return hints->controlsText->text; }

    // The boarding countdown is over: the level runs and the driver may go.
    void StartDriving() {
        controller->SetState(GameState::Started);
        range->bus->TurnEngineOnImmediate();
    }
};

TEST_F(FirstDriveHintsTest, AFreshStoreShowsTheHintsUntilTheBusMovesAndThenNeverAgain) {
    LoadScene();
    EXPECT_FALSE(PanelShown()) << "the boarding countdown comes first";
    // Then the task box; the hints wait until it has gone.
    SceneObject& taskBox = range->world.CreateObject("Task box");
    hints->giveWayTo.emplace_back(taskBox);
    StartDriving();
    range->Step();
    EXPECT_FALSE(PanelShown()) << "one thing at a time";
    taskBox.SetActive(false);
    range->Step();
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(hints->goalText->text, "park inside the bay to finish");
    EXPECT_EQ(Controls(), FirstDriveHints::ControlsFor(InputDevice::Keyboard));

    range->Step(100);
    EXPECT_TRUE(PanelShown()) << "the bus has not moved yet";
    // The handbrake and the engine's idle do not move the bus.
    range->bus->input.handbrake = 1;
    range->Step(50);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Controls(), FirstDriveHints::ControlsFor(InputDevice::Gamepad))
        << "a handbrake that no key or finger pulls is the gamepad's";
    EXPECT_FALSE(Engine::Prefs::HasKey(Engine::PlainKeys::kFirstDriveHintsShown.name));

    range->bus->input.handbrake = 0;
    range->bus->input.throttle = 1;
    range->world.Input().SetKey(Engine::Key::W, true);
    range->StepUntil([&] { return !PanelShown(); }, 5.0f);
    EXPECT_FALSE(PanelShown());
    EXPECT_GE(std::fabs(range->bus->SpeedKmh()), hints->movingSpeed);
    EXPECT_EQ(Engine::Prefs::GetInt(Engine::PlainKeys::kFirstDriveHintsShown.name, 0), 1);

    // Stopping, restarting the level, loading the scene again: the hints stay away.
    controller->SetState(GameState::Starting);
    range->Step(10);
    EXPECT_FALSE(PanelShown());
    LoadScene();
    range->Step(10);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(hints->Done());
}

TEST_F(FirstDriveHintsTest, ADriverWhoSetOffUnderTheTaskBoxDoesNotGetThemWhenStopping) {
    LoadScene();
    SceneObject& taskBox = range->world.CreateObject("Task box");
    hints->giveWayTo.emplace_back(taskBox);
    StartDriving();
    range->bus->input.throttle = 1;
    range->StepUntil([&] { return range->bus->SpeedKmh() > 10; }, 10.0f);
    EXPECT_FALSE(PanelShown());
    // The task box goes while the bus stands at a red light.
    range->bus->input.throttle = 0;
    range->bus->input.handbrake = 1;
    range->StepUntil([&] { return std::fabs(range->bus->SpeedKmh()) < 0.1f; }, 10.0f);
    taskBox.SetActive(false);
    range->Step(100);
    EXPECT_FALSE(PanelShown()) << "the player has found the controls";
    EXPECT_TRUE(hints->Done());
    EXPECT_EQ(Engine::Prefs::GetInt(Engine::PlainKeys::kFirstDriveHintsShown.name, 0), 1);
}

TEST_F(FirstDriveHintsTest, TheOpenMapPushesThemAsideUntilItCloses) {
    LoadScene();
    SceneObject& map = range->world.CreateObject("Map panel");
    hints->giveWayTo.emplace_back(map);
    StartDriving();
    range->Step();
    EXPECT_FALSE(PanelShown()) << "the map lies under the overlay's place";
    map.SetActive(false);
    range->Step();
    EXPECT_TRUE(PanelShown());
    map.SetActive(true);
    range->Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(hints->Done()) << "the bus has not moved: they come back with the map closed";
}

TEST_F(FirstDriveHintsTest, TheControlsFollowTheDeviceInUse) {
    LoadScene();
    StartDriving();
    auto& touches = Engine::Gestures::GestureInput::Of(range->world);
    touches.Press(1, {1100, 120});
    range->Step();
    EXPECT_EQ(Controls(), FirstDriveHints::ControlsFor(InputDevice::Touch));
    touches.Release(1, {1100, 120});
    range->world.Input().Tap(Engine::Key::Space);
    range->Step();
    EXPECT_EQ(Controls(), FirstDriveHints::ControlsFor(InputDevice::Keyboard));

    EXPECT_NE(FirstDriveHints::ControlsFor(InputDevice::Keyboard),
              FirstDriveHints::ControlsFor(InputDevice::Touch));
    EXPECT_NE(FirstDriveHints::ControlsFor(InputDevice::Keyboard),
              FirstDriveHints::ControlsFor(InputDevice::Gamepad));
}

TEST_F(FirstDriveHintsTest, OutsideTheFirstLevelNothingShowsAndNothingIsRemembered) {
    // Infinite mode is stored: the controller starts the infinite mode, not a level.
    Zelqor::Save::PrefsUtil::SetGameMode(GameMode::Infinite);
    LoadScene();
    range->Step(5);
    EXPECT_FALSE(PanelShown());
    Zelqor::Save::PrefsUtil::SetGameMode(GameMode::Levels);

    LoadScene();
    StartDriving();
    range->Step();
    EXPECT_TRUE(PanelShown());
    // The time runs out before the bus has moved: the hints go, and come back for the retry
    // once its countdown has run.
    controller->SetState(GameState::Failed);
    range->Step();
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(Engine::Prefs::HasKey(Engine::PlainKeys::kFirstDriveHintsShown.name));
    controller->SetState(GameState::Starting);
    range->Step();
    EXPECT_FALSE(PanelShown());
    controller->SetState(GameState::Started);
    range->Step();
    EXPECT_TRUE(PanelShown());
}

// The hints in the level scene: the stored level decides, and they follow the boarding countdown
// of the first level.
FirstDriveHints& AddHints(LevelTest::LevelScene& scene) {
    FirstDriveHints* hints = nullptr;
    scene.world.Build([&] {
        SceneObject& holder = UI::CreateUIObject(scene.world, "Hints", scene.hud.object);
        hints = &holder.AddComponent<FirstDriveHints>();
        hints->panel = UI::CreateUIObject(scene.world, "Overlay", &holder);
    });
    return *hints;
}

TEST(FirstDriveHintsInALevel, OnlyTheFirstLevelShowsThem) {
    {
        LevelTest::LevelScene scene;
        Zelqor::Save::PrefsUtil::SetActiveLevel(1);
        FirstDriveHints& hints = AddHints(scene);
        scene.Start();
        ASSERT_EQ(scene.controller->ActiveLevelNum(), 1);
        EXPECT_TRUE(scene.Board());
        EXPECT_FALSE(hints.Showing());
        EXPECT_FALSE(hints.panel->ActiveSelf());
    }
    LevelTest::LevelScene scene;
    FirstDriveHints& hints = AddHints(scene);
    scene.Start();
    EXPECT_FALSE(hints.Showing()) << "not during the boarding countdown";
    EXPECT_TRUE(scene.Board());
    EXPECT_TRUE(scene.StepUntil([&] { return hints.Showing(); }, 1.0f))
        << "after the countdown, until the bus moves";
    scene.Vehicle()->input.throttle = 1;
    EXPECT_TRUE(scene.StepUntil([&] { return !hints.Showing(); }, 5.0f));
    EXPECT_EQ(Engine::Prefs::GetInt(Engine::PlainKeys::kFirstDriveHintsShown.name, 0), 1);
}

}  // namespace
