// The autopilot plays the small driving scene through the real physics, by the vehicle's input
// axes and the buttons a player presses: both levels, then trips of the infinite mode chosen
// from the offers; and it reports where it got stuck when the road is blocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "save/prefs_util.h"
#include "tests/autopilot/autopilot_scene.h"

namespace {

using namespace AutopilotTest;
using LevelTest::GameMode;
using LevelTest::GameState;
using LevelTest::Level;
using LevelTest::Waypoint;
using Outcome = AutopilotReport::Outcome;
using Zelqor::Save::PrefsUtil;

TEST(Autopilot, FinishesBothLevelsThenPlaysATripFromTheOffers) {
    AutopilotScene scene;
    scene.pilot->trips = 3;
    scene.Start();
    ASSERT_TRUE(scene.PlayUntilDone(900.0f)) << scene.Where() << "\n" << scene.Lines();
    ASSERT_EQ(scene.reports.size(), 3u) << scene.Lines();

    // The two levels, in order, each with its coins and at least a star.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(scene.Lines());
        const AutopilotReport& level = scene.reports[i];
        EXPECT_EQ(level.level, i + 1);
        EXPECT_EQ(level.outcome, Outcome::Finished);
        EXPECT_GE(level.stars, 1);
        EXPECT_EQ(level.coinsPaid, scene.levels[i]->coins);
        EXPECT_GT(level.timeLeft, 0);
        EXPECT_FALSE(level.last);
    }
    EXPECT_EQ(scene.reports[1].balance, 500 + 150 + 250);
    EXPECT_EQ(PrefsUtil::GetLevelStars(0), scene.reports[0].stars);
    EXPECT_EQ(scene.controls.nextPresses, 1) << "from level 1 to level 2";

    // Then a trip chosen at an offered start stop (place 1, where level 2 ended, offers none),
    // played to its end stop.
    const AutopilotReport& trip = scene.reports[2];
    EXPECT_EQ(trip.level, 0);
    EXPECT_EQ(trip.outcome, Outcome::Finished) << scene.Lines();
    const std::vector<std::string> offered = {"Trip A", "Trip E", "Trip F"};
    EXPECT_NE(std::find(offered.begin(), offered.end(), scene.played[2]), offered.end())
        << scene.played[2];
    EXPECT_EQ(trip.coinsPaid, 40);
    EXPECT_EQ(trip.balance, 940);
    EXPECT_TRUE(trip.last);
    EXPECT_EQ(scene.controls.playPresses, 1);
    EXPECT_EQ(scene.controller->Mode(), GameMode::Infinite);
    const Level& played = *scene.controller->selectedLevel;
    EXPECT_EQ(played.PlayedCount(), 1);
    for (Waypoint* point : LevelScene::Points(played))
        EXPECT_TRUE(point->IsPassed());
    // After the last one it takes the result panel's way on, as a player going on would.
    EXPECT_EQ(scene.controls.infinitePresses, 2);
}

// A run watched in a window ends on the last finish panel, its coins counted in, not on the
// next level's first frame.
TEST(Autopilot, TheLastFinishPanelStaysUpForItsCoinsBeforeTheRunEnds) {
    AutopilotScene scene;
    scene.pilot->trips = 1;
    scene.Start();
    const auto finishShown = [&] { return scene.hud.controller->finishSuccess->ActiveSelf(); };
    ASSERT_TRUE(scene.StepUntil([&] { return scene.pilot->Played() == 1; }, 300.0f))
        << scene.Where();
    ASSERT_TRUE(finishShown());
    float shown = 0;
    while (!scene.pilot->Done() && shown < 10.0f) {
        EXPECT_TRUE(finishShown());
        EXPECT_EQ(scene.controls.nextPresses, 0);
        scene.Step();
        shown += LevelTest::kStep;
    }
    EXPECT_TRUE(scene.pilot->Done());
    EXPECT_GE(shown, scene.pilot->lastPanelSeconds - LevelTest::kStep);
    EXPECT_EQ(scene.controls.nextPresses, 1);
    ASSERT_EQ(scene.reports.size(), 1u);
    EXPECT_TRUE(scene.reports[0].last);
}

TEST(Autopilot, InInfiniteModeTripFollowsTripNeverFromWhereTheLastEnded) {
    AutopilotScene scene;
    PrefsUtil::SetGameMode(GameMode::Infinite);
    scene.pilot->trips = 3;
    scene.Start();
    ASSERT_TRUE(scene.PlayUntilDone(900.0f)) << scene.Where() << "\n" << scene.Lines();
    ASSERT_EQ(scene.reports.size(), 3u) << scene.Lines();
    std::vector<const Level*> played;
    for (size_t i = 0; i < scene.reports.size(); ++i) {
        EXPECT_EQ(scene.reports[i].outcome, Outcome::Finished) << scene.Lines();
        EXPECT_EQ(scene.reports[i].coinsPaid, 40);
        for (Level* trip : scene.AllTrips()) {
            if (trip->Object().Name() == scene.played[i])
                played.push_back(trip);
        }
    }
    ASSERT_EQ(played.size(), 3u) << scene.Lines();
    EXPECT_NE(played[0], played[1]) << "the trips it has not played yet come first";
    EXPECT_NE(played[0], played[2]);
    EXPECT_NE(played[1], played[2]);
    for (size_t i = 1; i < played.size(); ++i) {
        EXPECT_NE(played[i]->start->ContainerIndex(), played[i - 1]->end->ContainerIndex())
            << played[i]->Object().Name() << " after " << played[i - 1]->Object().Name();
    }
    EXPECT_EQ(scene.controls.playPresses, 3);
    EXPECT_EQ(scene.reports.back().balance, 500 + 3 * 40);
}

TEST(Autopilot, LowOnFuelBetweenTripsItRefuelsBeforeTheTankRunsDry) {
    AutopilotScene scene;
    PrefsUtil::SetGameMode(GameMode::Infinite);
    scene.pilot->trips = 1;
    scene.Start();
    // A tenth of a tank: the HUD would not open the panel when it ran dry before a trip.
    scene.Vehicle()->fuelLevel = 10;
    float lowest = scene.Vehicle()->fuelLevel;
    bool panelSeen = false;
    ASSERT_TRUE(scene.StepUntil(
        [&] {
            lowest = std::min(lowest, scene.Vehicle()->fuelLevel);
            panelSeen = panelSeen || scene.Shown("buyGas");
            return scene.pilot->Done();
        },
        300.0f))
        << scene.Where();
    EXPECT_TRUE(panelSeen);
    EXPECT_EQ(scene.controls.fuelPresses, 1) << "the paid refuel";
    EXPECT_GT(lowest, 9.0f) << "at once, not on the last drop";
    EXPECT_FALSE(scene.Shown("buyGas")) << "closed again";
    ASSERT_EQ(scene.reports.size(), 1u);
    EXPECT_EQ(scene.reports[0].outcome, Outcome::Finished) << scene.Lines();
    EXPECT_EQ(scene.reports[0].balance, 500 - scene.controls.fuelPanel->fuelCoins + 40);
}

TEST(Autopilot, AWallAcrossTheLaneIsReportedAsStuckWithWhere) {
    AutopilotScene scene;
    scene.pilot->stuckSeconds = 20;
    scene.world.Build([&] {
        SceneObject& wall = scene.world.CreateObject("Wall");
        wall.transform.SetPosition({0, 1.5f, 24});
        wall.AddComponent<Engine::BoxCollider>().size = {40, 3, 1};
    });
    scene.Start();

    ASSERT_TRUE(scene.PlayUntilDone(110.0f)) << scene.Where();
    ASSERT_EQ(scene.reports.size(), 1u);
    const AutopilotReport& stuck = scene.reports[0];
    EXPECT_EQ(stuck.outcome, Outcome::Stuck);
    EXPECT_EQ(stuck.level, 1);
    EXPECT_TRUE(stuck.last);
    EXPECT_EQ(stuck.stars, 0);
    EXPECT_EQ(stuck.coinsPaid, 0);
    EXPECT_EQ(scene.controller->State(), GameState::Started) << "the clock still runs";
    EXPECT_NE(stuck.where.find("no headway"), std::string::npos) << stuck.where;
    EXPECT_NE(stuck.where.find("at (0, "), std::string::npos) << stuck.where;
    // It stands short of the wall, and holds the bus there.
    EXPECT_LT(scene.VehiclePosition().z, 24);
    const Engine::Vec3 where = scene.VehiclePosition();
    scene.StepSeconds(3);
    EXPECT_TRUE(LevelTest::Near(scene.VehiclePosition(), where, 0.1f));
}

}  // namespace
