// A long run of the autopilot in the real driving scene: trip after trip in infinite mode, on
// one tank after another, all finished.
#include <gtest/gtest.h>

#include "save/prefs_util.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

using ScenesTest::GameWorld;
using Zelqor::Autopilot::AutopilotReport;

TEST(AutopilotLongRun, TwentyTripsInARowRefuellingOnTheWay) {
    constexpr int kTrips = 20;
    GameWorld game(kTrips);
    Zelqor::Save::PrefsUtil::SetGameMode(Zelqor::GameMode::Infinite);
    game.Open(Zelqor::Scenes::kDayScene);
    ASSERT_TRUE(game.RunUntilQuit(kTrips * 300.0f));
    ASSERT_EQ(game.reports.size(), static_cast<size_t>(kTrips));
    int paid = 0;
    for (const AutopilotReport& r : game.reports) {
        EXPECT_EQ(r.outcome, AutopilotReport::Outcome::Finished) << r.played << " " << r.where;
        EXPECT_GE(r.stars, 1) << r.played;
        paid += r.coinsPaid;
    }
    // Two tanks do not last twenty trips: the rest were bought, at 50 coins each.
    const int spent = 500 + paid - game.reports.back().balance;
    EXPECT_GT(spent, 0);
    EXPECT_EQ(spent % 50, 0) << spent;
}

}  // namespace
