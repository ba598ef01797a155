/*
 * Checks when TripHint shows its panel: among the cases tried, only in endless mode, in Starting,
 * with no HUD panel open. The one test walks a table, sets mode, state and HUD panels on the same
 * objects each time, and reads the hint's panel a frame later.
 */
#include "hud/trip_hint.h"

#include <gtest/gtest.h>

#include "game/game_controller.h"
#include "tests/hud/hud_fixture.h"

namespace {

using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Hud::TripHint;

class TripHintTest : public ::testing::Test {
  protected:
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    HudTest::Hud hud;
    GameController* controller = nullptr;
    TripHint* hint = nullptr;

    void SetUp() override {
        world.Build([&] {
            hud = HudTest::BuildHud(world);
            controller = &world.CreateObject("Game").AddComponent<GameController>();
            Engine::SceneObject& holder = world.CreateObject("Trip hint");
            hint = &holder.AddComponent<TripHint>();
            hint->panel = world.CreateObject("Panel", &holder);
        });
        world.Step(0.02f);
    }
    // The frame comes before the read, so that the hint can react to what the case has just set.
    bool Up() {
        world.Step(0.02f);
        return hint->panel->ActiveSelf();
    }
};

TEST_F(TripHintTest, UpBetweenEndlessTripsWhileNothingCoversTheDrive) {
    struct Case {
        const char* name;
        GameMode mode;
        GameState state;
        bool panelOpen;
        bool up;
    };
    const Case cases[] = {
        {"waiting for a trip", GameMode::Infinite, GameState::Starting, false, true},
        {"a trip's panel open", GameMode::Infinite, GameState::Starting, true, false},
        {"a trip under way", GameMode::Infinite, GameState::Started, false, false},
        {"a trip finished", GameMode::Infinite, GameState::Finished, false, false},
        {"a level's boarding", GameMode::Levels, GameState::Starting, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->SetMode(c.mode);
        controller->SetState(c.state);
        // Both panels are set in every case, also when the flag is false, because the HUD lives
        // through the whole loop: what the second case opens has to be closed for the third.
        hud.controller->ShowPauseOverlay(c.panelOpen);
        hud.controller->ShowPlayLevel(c.panelOpen);
        EXPECT_EQ(Up(), c.up);
    }
}

}  // namespace
