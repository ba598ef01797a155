// Finishing a level or trip: the legacy best-time bookkeeping, the switch to the infinite mode
// after the last level, the star bands with what is stored, and the coins.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "save/prefs_util.h"
#include "tests/game/level_fixture.h"
#include "tests/platform/prefs/scoped_file_prefs.h"

namespace {

using namespace LevelTest;
using Engine::Prefs;
using Zelqor::Save::PrefsUtil;

// A level running, ready to be finished with a chosen time left.
class FinishTest : public ::testing::Test {
  protected:
    LevelScene scene;

    // The active level is stored before Start because the first frame decides from the preferences
    // what to open. A failed ASSERT here leaves only this helper, so the calling test still runs
    // on.
    void Run(int storedLevel = 0) {
        PrefsUtil::SetActiveLevel(storedLevel);
        scene.Start();
        ASSERT_TRUE(scene.Board());
    }
    // Sets the time left on the controller and finishes at once, with no frame stepped in between,
    // so the countdown cannot alter the values. It needs no driving or parking and can be repeated
    // within one scene.
    void FinishWith(float minutes, float seconds) {
        scene.controller->minutes = minutes;
        scene.controller->seconds = seconds;
        scene.controller->FinishGame();
    }
    std::vector<bool> StarPanels() const {
        return {scene.Shown("finishSuccess1Star"), scene.Shown("finishSuccess2Star"),
                scene.Shown("finishSuccess3Star")};
    }
};

// Five finishes in one running level, each read as a share of the limit: 1:15 is 75 of 100
// seconds, hence 75 percent and three stars. Half a second still earns one star and zero earns
// none. The rows do not pin the exact borders between the bands.
TEST_F(FinishTest, StarBandsOfTheShareOfTimeLeft) {
    // A limit of 1:40, so that seconds left read as percent.
    const struct {
        float minutes, seconds;
        const char* logged;
        int stars;
    } cases[] = {
        {1, 15, "75", 3}, {1, 0, "60", 2}, {0, 40, "40", 1}, {0, 0.5f, "0.5", 1}, {0, 0, "0", 0},
    };
    // Set before Run so that the level starts with this limit; under the fixture's 2:00, 1:15 left
    // would be 62.5 percent.
    scene.levels[0]->minutes = 1;
    scene.levels[0]->seconds = 40;
    Run();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        for (const char* panel : {"finishSuccess1Star", "finishSuccess2Star", "finishSuccess3Star",
                                  "pauseOverlay", "finishSuccess"})
            scene.hud.Panel(panel).SetActive(false);
        // Earlier rows leave stars behind, and the last row expects no Star0 key at all, so both
        // records are cleared each time.
        Prefs::DeleteKey("Star0");
        PrefsUtil::SetLevelStars(0, 0);
        const int coins = scene.wallet->Coins();
        // The previous row's finish took control away; giving it back lets the check below prove
        // that this finish does so too.
        scene.Vehicle()->controlEnabled = true;
        Engine::LogCapture log;

        FinishWith(c.minutes, c.seconds);
        EXPECT_TRUE(log.Contains(std::string("Passed Time Percentage: ") + c.logged));
        EXPECT_EQ(StarPanels(), (std::vector<bool>{c.stars == 1, c.stars == 2, c.stars == 3}));
        EXPECT_EQ(PrefsUtil::GetLevelStars(0), c.stars);
        // Without stars the legacy key is not even created, and reading it gives 0.
        EXPECT_EQ(Prefs::HasKey("Star0"), c.stars > 0);
        EXPECT_EQ(Prefs::GetInt("Star0"), c.stars);
        EXPECT_TRUE(scene.Shown("pauseOverlay"));
        EXPECT_TRUE(scene.Shown("finishSuccess"));
        EXPECT_EQ(scene.controller->State(), GameState::Finished);
        EXPECT_EQ(scene.controller->Mode(), GameMode::Levels);
        EXPECT_FALSE(scene.Vehicle()->controlEnabled);
        EXPECT_EQ(scene.wallet->Coins(), coins + 150) << "paid with or without stars";
        EXPECT_EQ(PrefsUtil::Coins(), coins + 150);
    }
}

// The legacy level is 2 while the active level is 0, which shows which number the keys carry.
// Minutes and seconds are replaced as a pair: 4:05 after 3:40 leaves 4 and 5, not 4 and 40.
TEST_F(FinishTest, TheBestTimeIsTheMostTimeLeftByMinutesThenSeconds) {
    Prefs::SetInt("TruckLevelID", 2);
    Run();
    const struct {
        float minutes, seconds;
        float bestMinutes, bestSeconds;
    } finishes[] = {
        {3, 20, 3, 20},  // the first finish
        {3, 10, 3, 20},  // less time left: nothing changes
        {3, 40, 3, 40},  // more seconds within the same minutes
        {2, 59, 3, 40},  // fewer minutes
        {4, 5, 4, 5},    // more minutes, whatever the seconds
    };
    int finished = 0;
    for (const auto& f : finishes) {
        SCOPED_TRACE(std::to_string(f.minutes) + ":" + std::to_string(f.seconds));
        FinishWith(f.minutes, f.seconds);
        EXPECT_EQ(Prefs::GetFloat("TruckMinutes2"), f.bestMinutes);
        EXPECT_EQ(Prefs::GetFloat("TruckSeconds2"), f.bestSeconds);
        // Counts each finish, including those that do not improve the best time.
        EXPECT_EQ(Prefs::GetInt("TotalPassed"), ++finished);
    }
    EXPECT_FALSE(Prefs::HasKey("TruckMinutes0")) << "N is the legacy level, not the active one";
    // The last finish has 245 seconds left of a 120-second limit; a share above 100 percent still
    // gives three stars.
    EXPECT_EQ(Prefs::GetInt("Star2"), 3);
    EXPECT_FALSE(Prefs::HasKey("TruckLevelNum")) << "never stored: the unlock never fires";
    EXPECT_FALSE(Prefs::HasKey("PassedLevels"));
}

// With three levels unlocked the newest has index 2, so the first finish raises the count to 4.
// The second finish is still of level 2, no longer the newest, and changes neither counter.
TEST_F(FinishTest, FinishingTheNewestLegacyLevelUnlocksTheNextOnce) {
    Prefs::SetInt("TruckLevelID", 2);
    Prefs::SetInt("TruckLevelNum", 3);
    Run();
    FinishWith(1, 0);
    EXPECT_EQ(Prefs::GetInt("TruckLevelNum"), 4);
    EXPECT_EQ(Prefs::GetInt("PassedLevels"), 1);
    FinishWith(1, 0);
    EXPECT_EQ(Prefs::GetInt("TruckLevelNum"), 4);
    EXPECT_EQ(Prefs::GetInt("PassedLevels"), 1);
}

TEST_F(FinishTest, TheEndOfALevelTheStepToTheNextAndATimeOutReachTheDisk) {
    ScopedFilePrefs store;
    Run();
    // A new marker before each step leaves a change waiting to be written, so an earlier commit
    // cannot satisfy the next check.
    Prefs::SetInt("Marker", 1);
    FinishWith(1, 0);
    EXPECT_TRUE(ScopedFilePrefs::Committed()) << "finished";
    Prefs::SetInt("Marker", 2);
    scene.controller->NextLevel();
    EXPECT_TRUE(ScopedFilePrefs::Committed()) << "on to the next level";
    Prefs::SetInt("Marker", 3);
    scene.controller->TimeFailed();
    EXPECT_TRUE(ScopedFilePrefs::Committed()) << "out of time";
}

// Adding one to the largest int is undefined behaviour in C++, so the counters must be held at the
// limit before they are raised.
TEST_F(FinishTest, CountersStopAtTheLargestNumberInsteadOfWrappingRound) {
    constexpr int kMost = std::numeric_limits<int>::max();
    for (const char* key : {"TotalPassed", "TruckLevelID", "TruckLevelNum", "PassedLevels"})
        Prefs::SetInt(key, kMost);
    Run();
    FinishWith(1, 0);
    scene.controller->NextLevel();
    for (const char* key : {"TotalPassed", "TruckLevelID", "TruckLevelNum", "PassedLevels"})
        EXPECT_EQ(Prefs::GetInt(key), kMost) << key;
}

TEST_F(FinishTest, TheLastLevelSwitchesToInfiniteBeforeTheResultScreenAndStoresNoStars) {
    Run(1);
    // Both start values are the opposite of what is expected below, so the test also fails if the
    // event never comes.
    bool resultShownAtSwitch = true;
    GameState stateAtSwitch = GameState::Starting;
    auto id = GameController::OnGameModeChanged.AddListener([&](GameMode) {
        resultShownAtSwitch = scene.Shown("finishSuccess");
        stateAtSwitch = scene.controller->State();
    });
    FinishWith(1, 50);
    // The event is static and outlives this test, while the listener refers to its local
    // variables, so it must be removed before they go.
    GameController::OnGameModeChanged.RemoveListener(id);

    EXPECT_EQ(scene.controller->Mode(), GameMode::Infinite);
    EXPECT_EQ(PrefsUtil::GameMode(), GameMode::Infinite);
    EXPECT_FALSE(resultShownAtSwitch);
    EXPECT_EQ(stateAtSwitch, GameState::Finished);
    // 110 of 120 seconds left still shows the three-star panel, although neither star record is
    // written.
    EXPECT_EQ(StarPanels(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(PrefsUtil::GetLevelStars(1), 0);
    EXPECT_FALSE(Prefs::HasKey("Star0"));
    // The bookkeeping ran while the mode was still Levels.
    EXPECT_EQ(Prefs::GetInt("TotalPassed"), 1);
    EXPECT_EQ(Prefs::GetFloat("TruckMinutes0"), 1);
    EXPECT_EQ(Prefs::GetFloat("TruckSeconds0"), 50);
    EXPECT_EQ(PrefsUtil::Coins(), 500 + 250);
}

TEST(FinishTrip, KeepsNoRecordsButPaysAndRaisesTheModeAtTheLastLevel) {
    const struct {
        int activeLevel;
        int modeEvents;
    } cases[] = {{0, 0}, {1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.activeLevel);
        LevelScene trip;
        PrefsUtil::SetActiveLevel(c.activeLevel);
        trip.Start();
        // Switched before the listener is added, so this change is not counted among the events.
        trip.controller->SetMode(GameMode::Infinite);
        trip.controller->selectedLevel = trip.trips[0][0];
        trip.controller->minutes = 1;
        trip.controller->seconds = 50;
        int modeEvents = 0;
        auto id = GameController::OnGameModeChanged.AddListener([&](GameMode) { ++modeEvents; });
        trip.controller->FinishGame();
        GameController::OnGameModeChanged.RemoveListener(id);

        // With the last level active, finishing a trip raises the event once even though the mode
        // is already Infinite.
        EXPECT_EQ(modeEvents, c.modeEvents);
        EXPECT_EQ(trip.controller->Mode(), GameMode::Infinite);
        EXPECT_TRUE(trip.Shown("finishSuccess3Star"));
        EXPECT_FALSE(Prefs::HasKey("TotalPassed"));
        EXPECT_FALSE(Prefs::HasKey("TruckMinutes0"));
        EXPECT_FALSE(Prefs::HasKey("Star0"));
        EXPECT_EQ(PrefsUtil::GetLevelStars(c.activeLevel), 0);
        // The trip's own 40 coins are paid on top of the starting 500, not the active level's 150
        // or 250.
        EXPECT_EQ(PrefsUtil::Coins(), 500 + 40);
    }
}

}  // namespace
