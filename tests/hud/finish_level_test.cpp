/*
 * Checks what a result panel tells the player when it opens: the headline, the retry caption, and
 * which way onward is offered. Open stores a level number, builds the scene and steps one frame; a
 * test then drives the GameController or the UIController and compares the panel's contents with
 * the expected ones. A panel takes its contents at the moment it is shown, so state, mode and
 * selected level must be set before that. The tests expect the texts to follow the selected level
 * and the state, and the buttons to follow the mode.
 */
#include "hud/finish_level.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "routes/bus_stop.h"
#include "routes/waypoints_container.h"
#include "save/prefs_util.h"
#include "tests/hud/hud_fixture.h"

namespace Zelqor::Hud {
namespace {

using Engine::SceneObject;
using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using LevelType = Game::Level::LevelType;

constexpr float kFrame = 1.0f / 60.0f;

// What a result panel shows.
struct Shown {
    std::string headline;
    std::string retry;
    bool nextInteractable;
    bool goInfinityShown;
};

// One result panel as the HUD holds it: the next-level and infinite-mode buttons, the headline
// and the retry caption.
struct ResultPanel {
    SceneObject* object = nullptr;
    FinishLevel* finish = nullptr;
    Engine::UI::Button* next = nullptr;
    Engine::UI::Button* goInfinity = nullptr;
    Engine::UI::Text* headline = nullptr;
    Engine::UI::Text* retry = nullptr;

    // The two buttons are judged differently: the next-level button by whether it can be pressed,
    // the infinite-mode button by whether its object is active. The texts are copied, so a result
    // does not change with the panel.
    Shown Read() const {
        return {headline->text, retry->text, next->interactable, goInfinity->Object().ActiveSelf()};
    }
};

// The driving scene with three numbered levels, one infinite trip, the HUD with a finish panel on
// both of its result panels, and the player's vehicle. The first frame loads the stored level.
class FinishLevelTest : public ::testing::Test {
  protected:
    // Declared first, so it is in place before the world is constructed and is destroyed after it.
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    HudTest::Hud hud;
    GameController* controller = nullptr;
    std::vector<Game::Level*> levels;
    Game::Level* trip = nullptr;
    ResultPanel success;
    ResultPanel failed;

    // storedLevel counts from zero, so Open(1) leads to "Level 2". Call it once per test: levels
    // is appended to, and a second call would leave six entries instead of three.
    void Open(int storedLevel) {
        // Stored before the world is built, because the first frame reads it.
        Zelqor::Save::PrefsUtil::SetActiveLevel(storedLevel);
        world.Build([&] {
            hud = HudTest::BuildHud(world);
            success = AddFinishLevel(hud.Panel("finishSuccess"));
            failed = AddFinishLevel(hud.Panel("finishFailed"));
            HudTest::BuildVehicle(world);
            controller = &world.CreateObject("Game").AddComponent<GameController>();
            for (int i = 0; i < 3; ++i) {
                levels.push_back(&world.CreateObject("Level " + std::to_string(i + 1))
                                      .AddComponent<Game::Level>());
                controller->levels.emplace_back(levels.back());
            }
            // The trip is not added to the controller's levels, so level 3 stays the last one;
            // tests select the trip by hand.
            trip = &world.CreateObject("Trip").AddComponent<Game::Level>();
            trip->type = LevelType::Inifinte;
        });
        world.Step(kFrame);
    }

    // Adds the buttons and texts to a panel that BuildHud has already made. The texts are left
    // unset, so whatever they show later was written by FinishLevel or by the test itself.
    ResultPanel AddFinishLevel(SceneObject& panelObject) {
        auto child = [&](const char* name) -> SceneObject& {
            return Engine::UI::CreateUIObject(world, name, &panelObject);
        };
        ResultPanel panel;
        panel.object = &panelObject;
        panel.next = &child("Next level").AddComponent<Engine::UI::Button>();
        panel.goInfinity = &child("Infinite mode").AddComponent<Engine::UI::Button>();
        panel.headline = &child("Headline").AddComponent<Engine::UI::Text>();
        panel.retry = &child("Retry caption").AddComponent<Engine::UI::Text>();
        panel.finish = &panelObject.AddComponent<FinishLevel>();
        panel.finish->nextLevelButton = panel.next;
        panel.finish->goInifinityButton = panel.goInfinity;
        panel.finish->levelNumText = panel.headline;
        panel.finish->retryButtonText = panel.retry;
        return panel;
    }
};

// Compares field by field without stopping, so a failure names each field that differs.
void ExpectShown(const ResultPanel& panel, const Shown& expected) {
    const Shown shown = panel.Read();
    EXPECT_EQ(shown.headline, expected.headline);
    EXPECT_EQ(shown.retry, expected.retry);
    EXPECT_EQ(shown.nextInteractable, expected.nextInteractable);
    EXPECT_EQ(shown.goInfinityShown, expected.goInfinityShown);
}

TEST_F(FinishLevelTest, HeadlineAndCaptionFollowTheLevelTypeAndTheState) {
    Open(1);
    ASSERT_EQ(controller->ActiveLevelNum(), 1);
    struct Row {
        bool infinite;
        GameState state;
        Shown expected;
    };
    const Row rows[] = {
        {false, GameState::Finished, {"Level 2 Completed!", "Try Again", true, false}},
        {false, GameState::Failed, {"Level 2 Failed!", "Try Again", true, false}},
        // Any state but Finished counts as a failure.
        {false, GameState::Started, {"Level 2 Failed!", "Try Again", true, false}},
        {true, GameState::Finished, {"You've Done!", "Close", false, true}},
        {true, GameState::Failed, {"You Failed!", "Close", false, true}},
    };
    // One panel, shown again for every row: it recomputes all of it each time.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected.headline);
        // Hides the panel first, so that the call below is a fresh showing and fills it again.
        hud.controller->ShowFinishFailed(false);
        controller->SetMode(row.infinite ? GameMode::Infinite : GameMode::Levels);
        controller->selectedLevel = row.infinite ? trip : levels[1];
        controller->SetState(row.state);
        // The failed panel is used for the Finished rows too: the wording comes from the
        // controller's state, not from which panel is open.
        hud.controller->ShowFinishFailed(true);
        ExpectShown(failed, row.expected);
    }
}

TEST_F(FinishLevelTest, FinishingTheFirstLevelOffersTheNextLevel) {
    Open(0);
    controller->FinishGame();
    ASSERT_TRUE(success.object->ActiveSelf());
    ExpectShown(success, {"Level 1 Completed!", "Try Again", true, false});
}

TEST_F(FinishLevelTest, FinishingTheLastLevelOffersTheInfiniteMode) {
    Open(2);
    controller->FinishGame();
    // FinishGame changes the mode by itself after the last of the three levels. The selected level
    // is still a numbered one, so the headline stays "Level 3 Completed!" while the buttons
    // already follow the infinite mode.
    ASSERT_EQ(controller->Mode(), GameMode::Infinite);
    ExpectShown(success, {"Level 3 Completed!", "Try Again", false, true});
}

TEST_F(FinishLevelTest, AFailedTripInTheInfiniteModeOffersTheInfiniteMode) {
    Open(0);
    controller->SetMode(GameMode::Infinite);
    controller->selectedLevel = trip;
    controller->SetState(GameState::Started);
    controller->TimeFailed();
    ASSERT_TRUE(failed.object->ActiveSelf());
    ExpectShown(failed, {"You Failed!", "Close", false, true});
}

TEST_F(FinishLevelTest, AVisiblePanelDoesNotFollowLaterChanges) {
    Open(0);
    controller->FinishGame();
    // If the open panel followed these changes, it would turn to "Level 1 Failed!" and offer the
    // infinite mode.
    controller->SetState(GameState::Failed);
    controller->SetMode(GameMode::Infinite);
    ExpectShown(success, {"Level 1 Completed!", "Try Again", true, false});
}

TEST_F(FinishLevelTest, WithoutASelectedLevelOnlyTheButtonsAreSet) {
    Open(0);
    success.headline->text = "scene text";
    controller->selectedLevel = nullptr;
    controller->SetMode(GameMode::Infinite);
    hud.controller->ShowFinishSuccess(true);
    // The headline keeps the text set above and the caption keeps its initial empty text, while
    // the buttons still follow the infinite mode.
    ExpectShown(success, {"scene text", "", false, true});
}

}  // namespace
}  // namespace Zelqor::Hud
