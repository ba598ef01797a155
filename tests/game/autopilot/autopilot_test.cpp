// The autopilot plays the small driving scene through the real physics, by the vehicle's input
// axes and the buttons a player presses: both levels, then a trip of the infinite mode chosen
// from the offers; and it reports where it got stuck when the road is blocked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/autopilot/way_finder.h"
#include "platform/physics/collider.h"
#include "save/prefs_util.h"
#include "tests/game/autopilot/autopilot_scene.h"

namespace {

using namespace AutopilotTest;
using LevelTest::BusStop;
using LevelTest::GameMode;
using LevelTest::GameState;
using LevelTest::Level;
using LevelTest::Waypoint;
using Outcome = AutopilotReport::Outcome;
using Zelqor::Utils::PrefsUtil;

// Joins the reports' one-line texts, each ended by a newline. The tests use it for their failure
// messages and to compare two lists of reports as text; an empty list gives an empty string.
std::string Lines(const std::vector<AutopilotReport>& reports) {
    std::string text;
    for (const AutopilotReport& report : reports)
        text += Zelqor::Game::ReportLine(report) + "\n";
    return text;
}

// Three plays are asked for: the two levels and then one trip. The run crosses both ways on from a
// finished level, the next-level button after level 1 and the infinite-mode button after level 2.
TEST(Autopilot, FinishesBothLevelsThenPlaysAnOfferedTrip) {
    AutopilotScene scene;
    scene.pilot->tripsToPlay = 3;
    std::vector<AutopilotReport> heard;
    // The callback has to be set before the scene starts, so that it hears the first report too.
    // It copies each report, and the copies are compared with the pilot's own list at the end.
    scene.pilot->onReport = [&](const AutopilotReport& report) { heard.push_back(report); };
    scene.Start();

    const bool done = scene.PlayUntilDone(900.0f);
    const auto& reports = scene.pilot->Reports();
    ASSERT_TRUE(done) << scene.Activity() << "\n" << Lines(reports);
    ASSERT_EQ(reports.size(), 3u) << Lines(reports);
    EXPECT_EQ(Lines(heard), Lines(reports)) << "every report is also told";

    // The two levels, in order, each with its coins and at least a star.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // A report counts levels from 1, while scene.levels and GetLevelStars count from 0, so
        // reports[0] is level 1 and belongs to levels[0].
        EXPECT_EQ(reports[i].level, i + 1);
        EXPECT_EQ(reports[i].outcome, Outcome::Finished);
        EXPECT_GE(reports[i].stars, 1);
        EXPECT_EQ(reports[i].coinsPaid, scene.levels[i]->coins);
        EXPECT_GT(reports[i].secondsLeft, 0);
        EXPECT_FALSE(reports[i].last);
    }
    // The 500 coins the player starts with and what the two levels pay: 900.
    EXPECT_EQ(reports[1].balance, 500 + 150 + 250);
    EXPECT_EQ(PrefsUtil::GetLevelStars(0), reports[0].stars);
    EXPECT_EQ(scene.nextPresses, 1) << "from level 1 to level 2";
    EXPECT_EQ(scene.infinitePresses, 1) << "after the last level";

    // Then a trip: chosen at an offered start stop, played to its end stop.
    const AutopilotReport& trip = reports[2];
    // A level number of 0 marks the report of a trip, which is told apart by its name in the trip
    // field instead.
    EXPECT_EQ(trip.level, 0);
    EXPECT_EQ(trip.outcome, Outcome::Finished) << Lines(reports);
    // The test does not fix which offer the autopilot takes, so any of these three names will do.
    const std::vector<std::string> offered = {"Trip A", "Trip E", "Trip F"};
    EXPECT_NE(std::find(offered.begin(), offered.end(), trip.trip), offered.end()) << trip.trip;
    EXPECT_EQ(trip.coinsPaid, 40);
    // The 900 left after level 2 plus the 40 of the trip.
    EXPECT_EQ(trip.balance, 940);
    EXPECT_TRUE(trip.last);
    EXPECT_EQ(scene.playPresses, 1);
    EXPECT_EQ(scene.controller->Mode(), GameMode::Infinite);
    EXPECT_EQ(scene.controller->State(), GameState::Finished);
    const Level& played = *scene.controller->selectedLevel;
    EXPECT_EQ(played.Object().Name(), trip.trip);
    EXPECT_EQ(played.PlayedCount(), 1);
    for (Waypoint* point : LevelScene::Points(played))
        EXPECT_TRUE(point->IsPassed());
    EXPECT_TRUE(
        LevelTest::Near(scene.VehiclePosition(), played.end->Object().transform.Position(), 1.0f));
}

TEST(Autopilot, InInfiniteModeTripFollowsTripNeverFromWhereTheLastEnded) {
    AutopilotScene scene;
    // The mode must be stored before Start, because the controller reads it in its first frame.
    // With Infinite stored, the scene skips the levels and the first report is already a trip.
    PrefsUtil::SetGameMode(GameMode::Infinite);
    scene.pilot->tripsToPlay = 3;
    scene.Start();
    ASSERT_TRUE(scene.PlayUntilDone(900.0f)) << scene.Activity();
    const auto& reports = scene.pilot->Reports();
    ASSERT_EQ(reports.size(), 3u) << Lines(reports);
    std::vector<const Level*> played;
    for (const AutopilotReport& report : reports) {
        EXPECT_EQ(report.outcome, Outcome::Finished) << Zelqor::Game::ReportLine(report);
        EXPECT_EQ(report.coinsPaid, 40);
        // A report holds only the trip's name, so the Level is looked up by it to reach its stops.
        // A name that matched no trip, or two of them, would make the list longer or shorter than
        // the reports, which the size check below catches.
        for (Level* trip : scene.AllTrips()) {
            if (trip->Object().Name() == report.trip)
                played.push_back(trip);
        }
    }
    ASSERT_EQ(played.size(), 3u) << Lines(reports);
    for (size_t i = 1; i < played.size(); ++i) {
        // Stops are compared by their container index: a trip may not start in the container where
        // the one before it ended. The loop begins at 1 since the first trip has none before it.
        EXPECT_NE(played[i]->start->ContainerIndex(), played[i - 1]->end->ContainerIndex())
            << played[i]->Object().Name() << " after " << played[i - 1]->Object().Name();
    }
    EXPECT_EQ(scene.playPresses, 3);
    // The infinite-mode button is on the result panel, so it is pressed between trips only: after
    // the first and the second, but not before the first or after the last.
    EXPECT_EQ(scene.infinitePresses, 2);
    EXPECT_EQ(reports.back().balance, 500 + 3 * 40);
}

TEST(Autopilot, StraightWaysAreEnoughForTheLevels) {
    AutopilotScene scene;
    scene.pilot->tripsToPlay = 2;
    scene.pilot->wayFinder = Zelqor::Game::StraightWay();
    scene.Start();
    ASSERT_TRUE(scene.PlayUntilDone(400.0f)) << scene.Activity();
    const auto& reports = scene.pilot->Reports();
    ASSERT_EQ(reports.size(), 2u);
    for (const AutopilotReport& report : reports) {
        EXPECT_EQ(report.outcome, Outcome::Finished) << Zelqor::Game::ReportLine(report);
        EXPECT_GE(report.stars, 1);
    }
    EXPECT_TRUE(reports[1].last);
    EXPECT_EQ(scene.controller->State(), GameState::Finished);
    // The mode is Infinite although the infinite-mode button was not pressed, so the change does
    // not come from that button.
    EXPECT_EQ(scene.controller->Mode(), GameMode::Infinite);
    EXPECT_EQ(scene.infinitePresses, 0) << "it stops after the levels asked for";
}

TEST(Autopilot, AWallAcrossTheLaneIsReportedAsStuckWithWhere) {
    AutopilotScene scene;
    // Straight ways lead right into the wall, with no attempt to plan a way round it.
    scene.pilot->wayFinder = Zelqor::Game::StraightWay();
    scene.pilot->stuckSeconds = 20;
    scene.world.Build([&] {
        SceneObject& wall = scene.world.CreateObject("Wall");
        wall.transform.SetPosition({0, 1.5f, 24});
        // Centred at (0, 1.5, 24), the box spans x from -20 to 20, y from 0 to 3 and z from 23.5
        // to 24.5.
        wall.AddComponent<Engine::BoxCollider>().size = {40, 3, 1};
    });
    scene.Start();

    ASSERT_TRUE(scene.PlayUntilDone(110.0f)) << scene.Activity();
    const auto& reports = scene.pilot->Reports();
    ASSERT_EQ(reports.size(), 1u);
    const AutopilotReport& stuck = reports[0];
    EXPECT_EQ(stuck.outcome, Outcome::Stuck);
    EXPECT_EQ(stuck.level, 1);
    // Getting stuck ends the run: this is the only report and it is marked as the last.
    EXPECT_TRUE(stuck.last);
    EXPECT_EQ(stuck.stars, 0);
    EXPECT_EQ(stuck.coinsPaid, 0);
    EXPECT_EQ(scene.controller->State(), GameState::Started) << "the clock still runs";
    const std::string line = Zelqor::Game::ReportLine(stuck);
    // Only the start of the position is matched, since where exactly the bus halts is up to the
    // physics.
    EXPECT_NE(line.find("level 1: stuck at ("), std::string::npos) << line;
    EXPECT_NE(line.find("Stop 0b"), std::string::npos) << line;
    EXPECT_NE(line.find("2 route points to pass"), std::string::npos) << line;
    // It stands short of the wall, and holds the bus there.
    EXPECT_LT(scene.VehiclePosition().z, 24);
    const Engine::Vec3 where = scene.VehiclePosition();
    // The autopilot is done by now but the world runs on, so a bus left rolling would move more
    // than the 0.1 m allowed.
    scene.StepSeconds(3);
    EXPECT_TRUE(LevelTest::Near(scene.VehiclePosition(), where, 0.1f));
}

}  // namespace
