// The infinite mode in the small driving scene: which trips are offered, choosing one by
// parking at its start stop, the preview opened and closed, a trip played and finished or
// failed and restarted.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "save/prefs_util.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace LevelTest;
using Strings = std::vector<std::string>;
using Zelqor::Save::PrefsUtil;

bool Active(const Engine::Component& component) {
    return component.Object().ActiveInHierarchy();
}

// The scene opened in infinite mode.
class InfiniteTest : public ::testing::Test {
  protected:
    LevelScene scene;
    Level& tripA = *scene.trips[0][0];

    void SetUp() override {
        PrefsUtil::SetGameMode(GameMode::Infinite);
        scene.Start();
    }

    // Parks at an offered start stop: the trip is chosen and its preview opens.
    void Choose(Level& trip) {
        scene.ParkAt(*trip.start);
        ASSERT_EQ(scene.controller->selectedLevel, &trip);
        ASSERT_TRUE(scene.Shown("pauseOverlay"));
        ASSERT_TRUE(scene.Shown("playLevel"));
        scene.controller->ShowInfiniteLevel(true);
    }
    // The play control of the preview; the panel closes with it.
    void Play() {
        scene.hud.Panel("playLevel").SetActive(false);
        scene.hud.Panel("pauseOverlay").SetActive(false);
        scene.controller->PlayInifiniteLevel();
    }
};

TEST(InfiniteStart, AStoredModeOtherThanLevelsOpensInfiniteAndStoresIt) {
    const struct {
        int storedMode;
        int truckId;
        const char* vehicle;
    } cases[] = {{1, 0, "Bus A"}, {2, 1, "Bus B"}, {7, 0, "Bus A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedMode);
        LevelScene scene;
        PrefsUtil::SetGameMode(static_cast<GameMode>(c.storedMode));
        Engine::Prefs::SetInt("TruckID", c.truckId);
        Engine::LogCapture log;
        scene.Start();

        EXPECT_EQ(scene.controller->Mode(), GameMode::Infinite);
        EXPECT_EQ(PrefsUtil::GameMode(), GameMode::Infinite);
        EXPECT_EQ(scene.controller->State(), GameState::Starting);
        EXPECT_EQ(PrefsUtil::ActiveLevel(), -1) << "no level is loaded";
        // Every place's first trip; nothing of the levels.
        EXPECT_EQ(scene.Offers(), (Strings{"Trip A", "Trip D", "Trip E", "Trip F"}));
        for (Level* level : scene.levels) {
            EXPECT_FALSE(Active(*level));
            EXPECT_FALSE(Active(*level->path));
        }
        for (Level* trip : scene.AllTrips()) {
            EXPECT_FALSE(Active(*trip->path)) << trip->Object().Name();
            EXPECT_FALSE(Active(*trip->end)) << trip->Object().Name();
        }

        // The stored vehicle choice at the town's spawn point, ready to drive; nothing logged.
        ASSERT_NE(scene.Vehicle(), nullptr);
        EXPECT_EQ(scene.Vehicle()->Object().Name(), c.vehicle);
        EXPECT_TRUE(Near(scene.VehiclePosition(), scene.defaultSpawn->transform.Position()));
        EXPECT_TRUE(scene.Vehicle()->controlEnabled);
        EXPECT_TRUE(scene.Vehicle()->engineOn);
        EXPECT_FALSE(log.Contains("Player is null"));
    }
}

TEST(InfiniteOffers, NoneFromThePlaceWhereTheLastTripEndedAndTheLeastPlayedElsewhere) {
    struct Case {
        const char* name;
        std::function<void(LevelScene&)> before;
        Strings offers;
    };
    const Case cases[] = {
        {"no trip yet", [](LevelScene&) {}, {"Trip A", "Trip D", "Trip E", "Trip F"}},
        {"after a trip that ended at place 3",
         [](LevelScene& s) { s.controller->selectedLevel = s.trips[0][2]; },
         {"Trip A", "Trip D", "Trip E"}},
        {"A played twice, B and C never",
         [](LevelScene& s) { s.trips[0][0]->SetPlayedCount(2); },
         {"Trip B", "Trip D", "Trip E", "Trip F"}},
        {"all played once: the earliest",
         [](LevelScene& s) {
             for (Level* trip : s.trips[0])
                 trip->SetPlayedCount(1);
         },
         {"Trip A", "Trip D", "Trip E", "Trip F"}},
        {"an end stop that belongs to no place keeps index 0",
         [](LevelScene& s) {
             s.world.Build([&] {
                 auto& stray = s.world.CreateObject("Stray stop").AddComponent<BusStop>();
                 s.trips[1][0]->end = stray;
             });
             s.controller->selectedLevel = s.trips[1][0];
         },
         {"Trip D", "Trip E", "Trip F"}},
        {"a place without trips",
         [](LevelScene& s) { s.controller->stopContainers[2].infiniteLevels.clear(); },
         {"Trip A", "Trip D", "Trip F"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelScene scene;
        PrefsUtil::SetGameMode(GameMode::Infinite);
        scene.Start();
        c.before(scene);
        scene.controller->PlayInfiniteMode();
        EXPECT_EQ(scene.Offers(), c.offers);
    }
}

TEST(InfiniteOffers, AfterTheLastLevelThePlaceOfItsEndStopOffersNothing) {
    LevelScene scene;
    PrefsUtil::SetActiveLevel(1);
    scene.Start();
    ASSERT_TRUE(scene.Board());
    scene.controller->FinishGame();
    ASSERT_EQ(scene.controller->Mode(), GameMode::Infinite);
    scene.controller->PlayInfiniteMode();
    EXPECT_EQ(scene.Offers(), (Strings{"Trip A", "Trip E", "Trip F"}));
    EXPECT_FALSE(Active(*scene.levels[1])) << "the finished level is put away";
    EXPECT_TRUE(Near(scene.VehiclePosition(), scene.levels[1]->spawnPoint->transform.Position()))
        << "an existing vehicle stays where it is";
}

TEST_F(InfiniteTest, AWholeCycleThroughTheParkingCheck) {
    EXPECT_EQ(scene.Offers(), (Strings{"Trip A", "Trip D", "Trip E", "Trip F"}));

    // Parking at trip A's start stop chooses it, every frame while the bus stays there.
    scene.ParkAt(*tripA.start);
    EXPECT_EQ(scene.controller->selectedLevel, &tripA);
    EXPECT_TRUE(scene.Shown("pauseOverlay"));
    EXPECT_TRUE(scene.Shown("playLevel"));
    scene.controller->selectedLevel = nullptr;
    scene.Step();
    EXPECT_EQ(scene.controller->selectedLevel, &tripA);

    // The preview shows the route without the other offers' icons.
    scene.controller->ShowInfiniteLevel(true);
    EXPECT_TRUE(Active(*tripA.path));
    for (const auto& place : scene.places) {
        for (BusStop* stop : place)
            EXPECT_FALSE(stop->startIcon->ActiveSelf());
    }

    // Play: only this trip's stops, the bus at its spawn point waiting for the boarding.
    Play();
    EXPECT_EQ(scene.controller->State(), GameState::Started);
    EXPECT_EQ(tripA.PlayedCount(), 1);
    EXPECT_EQ(scene.controller->minutes, tripA.minutes);
    EXPECT_EQ(scene.controller->seconds, tripA.seconds);
    EXPECT_FALSE(scene.controller->timeLimit);
    EXPECT_FALSE(scene.Vehicle()->controlEnabled);
    EXPECT_TRUE(Near(scene.VehiclePosition(), tripA.spawnPoint->transform.Position()));
    for (int p = 0; p < kPlaces; ++p) {
        for (BusStop* stop : scene.places[p]) {
            EXPECT_EQ(Active(*stop), stop == tripA.start.Get() || stop == tripA.end.Get())
                << stop->Object().Name();
        }
    }
    EXPECT_EQ(tripA.end->type, BusStop::BusStopType::End);
    EXPECT_EQ(tripA.end->Level(), &tripA);
    EXPECT_FALSE(tripA.start->startIcon->ActiveSelf());
    EXPECT_TRUE(Active(*tripA.path));

    // Boarding in the bay: the trip's countdown runs to its end, with its callback and message.
    ASSERT_TRUE(scene.Board());
    EXPECT_EQ(scene.controller->State(), GameState::Started);
    EXPECT_TRUE(scene.Vehicle()->controlEnabled);
    EXPECT_EQ(scene.InfoText(), kTaskMessage);
    EXPECT_FALSE(Active(*tripA.start));

    // Over the route into the end stop: finished, paid, nothing stored but coins and mode.
    scene.PassRoute(tripA);
    scene.ParkAt(*tripA.end);
    ASSERT_TRUE(
        scene.StepUntil([&] { return scene.controller->State() == GameState::Finished; }, 5.0f));
    EXPECT_EQ(PrefsUtil::Coins(), 500 + tripA.coins);
    EXPECT_TRUE(scene.Shown("finishSuccess3Star"));
    EXPECT_FALSE(Engine::Prefs::HasKey("TotalPassed"));
    EXPECT_EQ(PrefsUtil::GetLevelStars(0), 0);
    EXPECT_EQ(scene.controller->Mode(), GameMode::Infinite);

    // The finish panel goes on: new offers, none from place 1 where trip A ended, and B before A
    // at place 0.
    scene.controller->PlayInfiniteMode();
    EXPECT_EQ(scene.controller->State(), GameState::Starting);
    EXPECT_EQ(scene.Offers(), (Strings{"Trip B", "Trip E", "Trip F"}));
    EXPECT_TRUE(scene.Vehicle()->controlEnabled);
    EXPECT_TRUE(Near(scene.VehiclePosition(), tripA.end->Object().transform.Position(), 1.0f));
}

TEST_F(InfiniteTest, ClosingThePreviewHidesTheStopForFiveSeconds) {
    Choose(tripA);
    scene.controller->ShowInfiniteLevel(false);
    scene.hud.Panel("playLevel").SetActive(false);
    scene.hud.Panel("pauseOverlay").SetActive(false);
    EXPECT_FALSE(Active(*tripA.path));
    EXPECT_FALSE(Active(*tripA.start));
    EXPECT_TRUE(tripA.start->startIcon->ActiveSelf());
    EXPECT_TRUE(scene.Vehicle()->controlEnabled);
    EXPECT_FALSE(scene.Vehicle()->Body()->IsKinematic());
    EXPECT_EQ(scene.controller->State(), GameState::Starting);

    // The bus still stands in the bay, but the stop cannot choose the trip meanwhile.
    scene.controller->selectedLevel = nullptr;
    scene.StepSeconds(4.9f);
    EXPECT_FALSE(Active(*tripA.start));
    EXPECT_EQ(scene.controller->selectedLevel, nullptr);
    EXPECT_FALSE(scene.Shown("playLevel"));

    // Back after 5 s; parked on it again, the preview reopens.
    scene.Step(10);
    EXPECT_TRUE(Active(*tripA.start));
    EXPECT_EQ(scene.controller->selectedLevel, &tripA);
    EXPECT_TRUE(scene.Shown("playLevel"));
}

TEST_F(InfiniteTest, RestartAfterAFailedTripPlaysTheSameTripAgain) {
    Choose(tripA);
    Play();
    ASSERT_TRUE(scene.Board());
    scene.MoveVehicleTo({10, 0, 60});
    scene.controller->minutes = 0;
    scene.controller->seconds = 0.1f;
    scene.StepSeconds(0.2f);
    ASSERT_EQ(scene.controller->State(), GameState::Failed);
    ASSERT_TRUE(scene.Shown("finishFailed"));
    EXPECT_EQ(Engine::Prefs::GetInt("TotalFailed"), 1);

    scene.controller->RestartGame();
    for (const char* panel : {"pauseOverlay", "finishFailed", "timeDown"})
        EXPECT_FALSE(scene.Shown(panel)) << panel;
    EXPECT_EQ(scene.controller->State(), GameState::Started);
    EXPECT_EQ(scene.controller->selectedLevel, &tripA);
    EXPECT_EQ(tripA.PlayedCount(), 2);
    EXPECT_EQ(scene.controller->minutes, tripA.minutes);
    EXPECT_TRUE(Near(scene.VehiclePosition(), tripA.spawnPoint->transform.Position()));
    EXPECT_FALSE(scene.Vehicle()->Body()->IsKinematic());
    ASSERT_TRUE(scene.Board());
    EXPECT_TRUE(scene.Vehicle()->controlEnabled);
}

TEST_F(InfiniteTest, NewOffersAfterATimeOutReleaseTheFrozenVehicle) {
    Choose(tripA);
    Play();
    ASSERT_TRUE(scene.Board());
    scene.controller->TimeFailed();
    ASSERT_TRUE(scene.Vehicle()->Body()->IsKinematic());

    scene.controller->PlayInfiniteMode();
    EXPECT_FALSE(scene.Vehicle()->Body()->IsKinematic());
    EXPECT_TRUE(scene.Vehicle()->controlEnabled);
    EXPECT_EQ(scene.Offers(), (Strings{"Trip B", "Trip E", "Trip F"}));
}

}  // namespace
