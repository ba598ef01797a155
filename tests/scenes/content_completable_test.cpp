// The content is proven completable: the autopilot plays every level and every infinite trip
// of the game once, through the real scene and the real physics, in normal traffic, and
// finishes each in time without touching a car.
#include <gtest/gtest.h>

#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/prefs/plain_keys.h"
#include "save/prefs_util.h"
#include "tests/scenes/game_world_fixture.h"

namespace {

using ScenesTest::GameWorld;
using Zelqor::GameMode;
using Zelqor::Autopilot::AutopilotReport;
using Zelqor::Game::GameController;
using Zelqor::Traffic::TrafficDensity;

// The time limit in seconds: 2 minutes and 30 seconds give 2 * 60 + 30 = 150.
float LimitSeconds(const Zelqor::Scenes::LevelData& level) {
    return level.minutes * 60 + level.seconds;
}

TEST(ContentCompletable, EveryLevelIsFinishedInTime) {
    const auto& data = *ScenesTest::Content();
    for (size_t i = 0; i < data.levels.size(); ++i) {
        // A new world for each level, set to end after one play, so coins, fuel and progress from
        // one level cannot help or harm the next.
        GameWorld game(1);
        Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Normal));
        // Stored levels count from 0 and reported ones from 1, hence the i + 1 in the checks
        // below.
        Zelqor::Save::PrefsUtil::SetActiveLevel(static_cast<int>(i));
        game.Open(Zelqor::Scenes::kDayScene);
        // The extra 60 seconds leave room for time that the level's clock does not count, such as
        // boarding. Lateness itself is caught by the outcome and timeLeft checks.
        ASSERT_TRUE(game.RunUntilQuit(LimitSeconds(data.levels[i]) + 60)) << "level " << i + 1;
        ASSERT_EQ(game.reports.size(), 1u);
        const AutopilotReport& r = game.reports.front();
        EXPECT_EQ(r.outcome, AutopilotReport::Outcome::Finished)
            << "level " << i + 1 << " " << r.where;
        EXPECT_EQ(r.level, static_cast<int>(i) + 1);
        EXPECT_GE(r.stars, 1) << "level " << i + 1;
        EXPECT_EQ(r.coinsPaid, data.levels[i].coins);
        EXPECT_GT(r.timeLeft, 0) << "level " << i + 1;
        EXPECT_EQ(r.collisions, 0) << "level " << i + 1;
    }
}

TEST(ContentCompletable, EveryInfiniteTripIsFinishedInTime) {
    const auto& data = *ScenesTest::Content();
    for (const auto& trip : data.trips) {
        GameWorld game(1);
        Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Normal));
        Zelqor::Save::PrefsUtil::SetGameMode(GameMode::Infinite);
        game.Open(Zelqor::Scenes::kDayScene);
        game.Step();
        // What the trip preview's play control does, for this trip.
        GameController& controller = *GameController::Instance();
        Zelqor::Game::Level* level = nullptr;
        // An offer can belong to any stop, so all of them are searched for the object named after
        // the trip's id. Without a match level stays null, and the test stops before using it.
        for (const auto& place : controller.stopContainers) {
            for (const auto& offer : place.infiniteLevels) {
                if (offer->Object().Name() == "Trip " + trip.id)
                    level = offer.Get();
            }
        }
        ASSERT_NE(level, nullptr) << trip.id;
        // Has to be set before the next call, which takes no argument and plays the selected
        // level.
        controller.selectedLevel = level;
        controller.PlayInifiniteLevel();
        ASSERT_TRUE(game.RunUntilQuit(LimitSeconds(trip) + 60)) << trip.id;
        ASSERT_EQ(game.reports.size(), 1u);
        const AutopilotReport& r = game.reports.front();
        EXPECT_EQ(r.outcome, AutopilotReport::Outcome::Finished) << trip.id << " " << r.where;
        // Trips have no level number and report 0, which cannot be confused with a level since
        // those start at 1.
        EXPECT_EQ(r.level, 0) << "a trip";
        EXPECT_EQ(r.coinsPaid, trip.coins);
        EXPECT_GT(r.timeLeft, 0) << trip.id;
        EXPECT_EQ(r.collisions, 0) << trip.id;
    }
}

}  // namespace
