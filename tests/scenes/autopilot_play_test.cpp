// The autopilot in the real driving scene: it finds offered trips on its own between infinite
// trips, uses the fuel-and-repair panel when the tank runs dry, and says where it got stuck.
#include <gtest/gtest.h>

#include "economy/coin_controller.h"
#include "game/game_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"
#include "save/prefs_util.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

using ScenesTest::GameWorld;
using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Autopilot::AutopilotReport;

// Steps until the level's clock runs (boarding is over).
bool Board(GameWorld& game) {
    for (int i = 0; i < 500; ++i) {
        if (Zelqor::Game::GameController::Instance()->timeLimit)
            return true;
        game.Step();
    }
    return false;
}

TEST(AutopilotPlay, BetweenTripsItDrivesToAnOfferedStopWaitsForThePreviewAndPlays) {
    GameWorld game(2);
    Zelqor::Save::PrefsUtil::SetGameMode(GameMode::Infinite);
    game.Open(Zelqor::Scenes::kDayScene);
    ASSERT_TRUE(game.RunUntilQuit(900));
    ASSERT_EQ(game.reports.size(), 2u);
    for (const AutopilotReport& r : game.reports) {
        EXPECT_EQ(r.outcome, AutopilotReport::Outcome::Finished) << r.where;
        EXPECT_EQ(r.level, 0);
        EXPECT_GT(r.coinsPaid, 0);
    }
    EXPECT_FALSE(game.reports[0].last);
    EXPECT_TRUE(game.reports[1].last);
    EXPECT_EQ(game.reports[1].balance, 500 + game.reports[0].coinsPaid + game.reports[1].coinsPaid);
}

TEST(AutopilotPlay, AnEmptyTankIsFilledAtTheFuelPanelAndTheLevelStillFinishes) {
    GameWorld game(1);
    game.Open(Zelqor::Scenes::kDayScene);
    ASSERT_TRUE(Board(game));
    Engine::Vehicle::PlayerVehicle::Current()->fuelLevel = 0.2f;
    ASSERT_TRUE(game.RunUntilQuit(300));
    ASSERT_EQ(game.reports.size(), 1u);
    const AutopilotReport& r = game.reports.front();
    EXPECT_EQ(r.outcome, AutopilotReport::Outcome::Finished) << r.where;
    // The paid refuel (50 coins) came out of the wallet.
    EXPECT_EQ(r.balance, 500 - 50 + r.coinsPaid);
    EXPECT_GT(Engine::Vehicle::PlayerVehicle::Current()->fuelLevel, 50);
}

TEST(AutopilotPlay, ABusThatCannotMoveIsReportedStuckWithWhereItStands) {
    GameWorld game(3);
    game.Open(Zelqor::Scenes::kDayScene);
    ASSERT_TRUE(Board(game));
    // Frozen in place: whatever the autopilot does with the controls, it makes no headway.
    Engine::Vehicle::PlayerVehicle::Current()->Body()->SetKinematic(true);
    ASSERT_TRUE(game.RunUntilQuit(120));
    ASSERT_EQ(game.reports.size(), 1u);
    const AutopilotReport& r = game.reports.front();
    EXPECT_EQ(r.outcome, AutopilotReport::Outcome::Stuck);
    EXPECT_TRUE(r.last);
    EXPECT_EQ(r.level, 1);
    EXPECT_NE(r.where.find("no headway"), std::string::npos) << r.where;
    EXPECT_NE(r.where.find("at ("), std::string::npos) << r.where;
}

}  // namespace
