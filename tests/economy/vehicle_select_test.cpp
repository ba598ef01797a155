/*
 * Drives a VehicleSelect through the fixture's small garage and checks what it leaves behind in
 * the preference store, the wallet and the scene's controls. A test first stores what an earlier
 * session would have left, then opens the garage, whose first frame reads those entries, and then
 * calls the operations in the order a player would. Browsing changes the vehicle on display and
 * stores it, while buying, choosing and customising all act on that vehicle. The display, the
 * stored choice and the ownership entries therefore have to stay in step.
 */
#include "economy/vehicle_select.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "save/prefs_util.h"
#include "tests/economy/garage_fixture.h"
#include "tests/platform/prefs/scoped_file_prefs.h"

using Zelqor::Economy::VehicleSelect;

namespace GarageTest {
namespace {

using Engine::Prefs;
using Engine::SceneObject;
using Zelqor::GameMode;
using Zelqor::Save::PrefsUtil;

// The garage's own set-up done, vehicle 0 owned, nothing else.
void AfterFirstRun() {
    // The value 3 means done for the set-up and owned for a vehicle. With the set-up done, the
    // garage no longer resets the level and mode or grants vehicle 0, so that vehicle is stored as
    // owned here.
    Prefs::SetInt("FirstRun2", 3);
    Prefs::SetInt("Truck0", 3);
}

bool SameRotation(Engine::Quat a, Engine::Quat b) {
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // A quaternion and its negative describe the same rotation, so the sign of the dot product is
    // dropped. For unit quaternions its size is 1 only when the rotations agree: a against -a
    // gives -1 and passes.
    return std::abs(std::abs(dot) - 1.0f) < 1e-5f;
}

class VehicleSelectTest : public GarageFixture {};

TEST_F(VehicleSelectTest, FirstVisitOwnsVehicleZeroAndStartsOnTheFirstLevel) {
    // A device that played before the garage existed: a level and a mode are stored.
    PrefsUtil::SetActiveLevel(4);
    PrefsUtil::SetGameMode(GameMode::Infinite);
    Prefs::SetInt("TruckID", 2);

    OpenGarage();

    EXPECT_EQ(Prefs::GetInt("FirstRun2"), 3);
    EXPECT_EQ(Prefs::GetInt("Truck0"), 3);
    EXPECT_FALSE(Prefs::HasKey("Truck1"));
    EXPECT_FALSE(Prefs::HasKey("Truck2"));
    EXPECT_EQ(PrefsUtil::ActiveLevel(), 0);
    EXPECT_EQ(PrefsUtil::GameMode(), GameMode::Levels);
    // The stored choice is not where the garage opens.
    EXPECT_EQ(garage->ID, 0);
    // The first visit opens on vehicle 0 without storing that as the choice, so the old entry is
    // still 2.
    EXPECT_EQ(Prefs::GetInt("TruckID"), 2);
    ASSERT_EQ(VisibleInstances().size(), 1u);
    EXPECT_EQ(VisibleInstances()[0]->Name(), "Vehicle0");
    EXPECT_EQ(priceText->text, "Owned");
    EXPECT_FALSE(lock->ActiveSelf());
}

TEST_F(VehicleSelectTest, LaterVisitsSkipTheSetUp) {
    // Only 3 counts as done: a set-up marked 1 runs again.
    Prefs::SetInt("FirstRun2", 1);
    PrefsUtil::SetActiveLevel(4);
    OpenGarage();
    EXPECT_EQ(PrefsUtil::ActiveLevel(), 0);

    // Progress made since, and vehicle 0 somehow lost: a later visit changes neither.
    PrefsUtil::SetActiveLevel(5);
    PrefsUtil::SetGameMode(GameMode::Infinite);
    Prefs::SetInt("Truck0", 0);
    // Opening again builds a new garage and points the fixture's members at its objects, so lock
    // below belongs to the second visit.
    OpenGarage();

    EXPECT_EQ(PrefsUtil::ActiveLevel(), 5);
    EXPECT_EQ(PrefsUtil::GameMode(), GameMode::Infinite);
    EXPECT_EQ(Prefs::GetInt("Truck0"), 0);
    EXPECT_TRUE(lock->ActiveSelf()) << "vehicle 0 shows as locked";
}

TEST_F(VehicleSelectTest, BrowsingStopsAtBothEnds) {
    AfterFirstRun();
    OpenGarage();
    SceneObject* first = VisibleInstances().at(0);

    garage->PrevCar();
    EXPECT_EQ(garage->ID, 0);
    // The refused step writes nothing, not even the unchanged 0. The key was absent before, so its
    // absence proves it.
    EXPECT_FALSE(Prefs::HasKey("TruckID"));
    EXPECT_EQ(VisibleInstances(), std::vector<SceneObject*>{first});

    garage->NextCar();
    garage->NextCar();
    EXPECT_EQ(garage->ID, 2);
    EXPECT_EQ(Prefs::GetInt("TruckID"), 2);
    SceneObject* last = VisibleInstances().at(0);
    EXPECT_EQ(last->Name(), "Vehicle2");
    EXPECT_EQ(priceText->text, "1,234,567 $") << "the wallet's format, as the purchase question";

    // A stale "TruckID" shows whether the refused step wrote anything.
    Prefs::SetInt("TruckID", 7);
    garage->NextCar();
    EXPECT_EQ(garage->ID, 2);
    EXPECT_EQ(Prefs::GetInt("TruckID"), 7);
    EXPECT_EQ(VisibleInstances(), std::vector<SceneObject*>{last});
    // One instance per vehicle visited: those left behind are hidden, not destroyed, and the
    // refused steps add none.
    EXPECT_EQ(DisplayInstances().size(), 3u);
}

TEST_F(VehicleSelectTest, BrowsingToAnUnownedVehicleStoresItButSelectRefusesIt) {
    AfterFirstRun();
    OpenGarage();

    garage->NextCar();
    EXPECT_EQ(Prefs::GetInt("TruckID"), 1);
    EXPECT_EQ(priceText->text, "300 $");

    garage->SelectCar();
    // A load that had been started would show or finish within these frames, so the checks do not
    // pass merely because they come too early.
    world.StepFrames(10, 1.0f / 60.0f);
    EXPECT_FALSE(loading->ActiveSelf());
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");

    // Nor does an unowned vehicle open the customisation screens.
    garage->OpenCustomizeMenu();
    // For an owned vehicle this call hides the object it is given, so the buttons staying visible
    // shows the refusal.
    garage->GoToCustomize(selectButtons);
    EXPECT_TRUE(mainMenu->ActiveSelf());
    EXPECT_FALSE(customizeMenu->ActiveSelf());
    EXPECT_TRUE(selectButtons->ActiveSelf());
}

TEST_F(VehicleSelectTest, DisplayInstancesAreReusedWithOneVisibleAtATime) {
    AfterFirstRun();
    OpenGarage();
    // Holds the instance first shown for each vehicle, indexed by ID, to compare with what later
    // steps show.
    std::vector<SceneObject*> seen(3, nullptr);
    seen[0] = VisibleInstances().at(0);
    garage->NextCar();
    seen[1] = VisibleInstances().at(0);
    garage->NextCar();
    seen[2] = VisibleInstances().at(0);

    // The display point moves: a reused instance follows it.
    point->transform.SetPositionAndRotation({-8, 1, 3}, Engine::Quat::Euler(0, -45, 0));
    // P = previous, N = next.
    for (char step : std::string("PPNNP")) {
        // Starting from vehicle 2 the steps lead to 1, 0, 1, 2 and 1, so every instance is shown
        // again and the middle one is reached from both sides.
        if (step == 'P') {
            garage->PrevCar();
        } else {
            garage->NextCar();
        }
        ASSERT_EQ(VisibleInstances().size(), 1u);
        EXPECT_EQ(VisibleInstances()[0], seen[garage->ID]);
        EXPECT_EQ(seen[garage->ID]->transform.Position(), (Engine::Vec3{-8, 1, 3}));
        EXPECT_TRUE(
            SameRotation(seen[garage->ID]->transform.Rotation(), point->transform.Rotation()));
    }
    EXPECT_EQ(DisplayInstances().size(), 3u);
    // A clone, not the template: its parts came along.
    EXPECT_NE(seen[1]->FindChild("Body"), nullptr);
}

TEST_F(VehicleSelectTest, BuyingWithExactlyThePriceLeavesNothing) {
    AfterFirstRun();
    PrefsUtil::SetCoins(300);
    OpenGarage();
    garage->NextCar();

    garage->BuyCar();

    // 300 - 300 = 0: the price itself is enough. The wallet and the stored coins are separate
    // readings, and the purchase has to bring both to the same amount.
    EXPECT_EQ(Wallet().Coins(), 0);
    EXPECT_EQ(PrefsUtil::Coins(), 0);
    EXPECT_EQ(Prefs::GetInt("Truck1"), 3);
    EXPECT_FALSE(shop->ActiveSelf());
    EXPECT_FALSE(lock->ActiveSelf());
}

TEST_F(VehicleSelectTest, BuyingWithTooFewCoinsOnlyShowsTheShop) {
    AfterFirstRun();
    // One coin below the price of vehicle 1, the nearest amount that has to be refused.
    PrefsUtil::SetCoins(299);
    OpenGarage();
    garage->NextCar();

    garage->BuyCar();

    EXPECT_TRUE(shop->ActiveSelf());
    EXPECT_EQ(Wallet().Coins(), 299);
    EXPECT_EQ(PrefsUtil::Coins(), 299);
    EXPECT_FALSE(Prefs::HasKey("Truck1"));
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_TRUE(buy->ActiveSelf());
}

// One row of the lock display: which vehicles are owned, how many steps forward before the
// controls are preset, the operation (none: the first frame itself), and what it shows.
struct LockRow {
    std::string situation;
    // Vehicles missing from this list are locked, vehicle 0 included.
    std::vector<int> owned;
    int stepsForward;
    // Left empty, the row tests the display that the garage's first frame sets up by itself.
    std::function<void(VehicleSelect&)> operation;
    bool lock;
    bool buy;
    std::optional<bool> free;  // none: left as it was
    bool customizeMenu;
};

TEST_F(VehicleSelectTest, LockDisplayFollowsItsTableRowByRow) {
    const auto next = [](VehicleSelect& g) { g.NextCar(); };
    const auto prev = [](VehicleSelect& g) { g.PrevCar(); };
    const std::vector<LockRow> rows{
        // The free offer shows on a locked vehicle only, whatever it showed before.
        {"first frame, owned", {0}, 0, nullptr, false, false, false, true},
        {"NextCar, owned", {0, 1}, 0, next, false, false, false, true},
        {"PrevCar, owned", {0, 1}, 1, prev, false, false, false, true},
        {"first frame, not owned", {}, 0, nullptr, true, true, true, false},
        {"NextCar, not owned", {0}, 0, next, true, true, true, false},
        {"PrevCar, not owned", {1}, 1, prev, true, true, true, false},
        {"BuyCar completed",
         {0},
         1,
         [](VehicleSelect& g) { g.BuyCar(); },
         false,
         false,
         false,
         true},
        {"FreeCarOpen",
         {0},
         1,
         [](VehicleSelect& g) { g.FreeCarOpen(); },
         false,
         false,
         false,
         true},
    };
    for (const LockRow& row : rows) {
        // Each preset is the opposite of what the row shows, and Free is tried both ways.
        for (bool freeBefore : {false, true}) {
            SCOPED_TRACE(row.situation + (freeBefore ? ", Free on before" : ", Free off before"));
            // Each run starts from an empty store, so a vehicle bought or opened in one row is not
            // owned in the next.
            Prefs::DeleteAll();
            // Marking the set-up as done keeps the garage from granting vehicle 0, which the rows
            // that leave it unowned depend on.
            Prefs::SetInt("FirstRun2", 3);
            for (int id : row.owned)
                Prefs::SetInt("Truck" + std::to_string(id), 3);
            // Enough for the 300 of vehicle 1, so the BuyCar row completes its purchase.
            PrefsUtil::SetCoins(1000);
            // Only builds the scene. The first frame has to wait, because the rows without an
            // operation preset the controls before it runs.
            LoadGarage();
            const auto preset = [&] {
                lock->SetActive(!row.lock);
                buy->SetActive(!row.buy);
                free->SetActive(freeBefore);
                customizeMenu->SetActive(!row.customizeMenu);
            };
            if (row.operation) {
                Frame();
                for (int i = 0; i < row.stepsForward; ++i)
                    garage->NextCar();
                // The steps forward set the lock display themselves, so the preset has to follow
                // them, right before the operation under test.
                preset();
                row.operation(*garage);
            } else {
                preset();
                Frame();
            }
            EXPECT_EQ(lock->ActiveSelf(), row.lock);
            EXPECT_EQ(buy->ActiveSelf(), row.buy);
            EXPECT_EQ(free->ActiveSelf(), row.free.value_or(freeBefore));
            EXPECT_EQ(customizeMenu->ActiveSelf(), row.customizeMenu);
        }
    }
}

TEST_F(VehicleSelectTest, FreeVehicleOfferAndUnlock) {
    AfterFirstRun();
    PrefsUtil::SetCoins(50);
    OpenGarage();
    garage->NextCar();

    EXPECT_TRUE(free->ActiveSelf());
    garage->FreeCar();
    // FreeCar only records that the offer was taken. Ownership comes with FreeCarOpen, which
    // leaves the coins as they were.
    EXPECT_EQ(Prefs::GetInt("freecar"), 1);
    EXPECT_FALSE(Prefs::HasKey("Truck1")) << "the offer alone unlocks nothing";

    garage->FreeCarOpen();
    EXPECT_EQ(Prefs::GetInt("Truck1"), 3);
    EXPECT_EQ(Wallet().Coins(), 50);
    EXPECT_EQ(priceText->text, "Owned");
    garage->NextCar();
    // Vehicle 2 is locked, which would bring up the offer had it not been used on vehicle 1.
    EXPECT_TRUE(lock->ActiveSelf());
    EXPECT_FALSE(free->ActiveSelf()) << "one free vehicle only";
}

TEST_F(VehicleSelectTest, CustomisingAnOwnedVehicle) {
    AfterFirstRun();
    OpenGarage();
    SceneObject& target = world.CreateObject("Colour panel");

    garage->OpenCustomizeMenu();
    EXPECT_FALSE(mainMenu->ActiveSelf());
    EXPECT_TRUE(customizeMenu->ActiveSelf());
    EXPECT_FALSE(selectButtons->ActiveSelf());

    garage->GoToCustomize(&target);
    EXPECT_FALSE(target.ActiveSelf());
    // A missing target is accepted. There is nothing to compare; the call only has to return.
    garage->GoToCustomize(nullptr);
}

TEST_F(VehicleSelectTest, SelectingShowsTheLoadProgressAndOpensTheLevelScene) {
    AfterFirstRun();
    Prefs::SetInt("Truck2", 3);
    Prefs::SetInt("TruckID", 2);
    OpenGarage();
    // A load this long keeps the garage alive while the progress is read at chosen frames.
    world.Scenes().SetAsyncLoadFrames(1000);

    // A later visit opens on the vehicle last looked at.
    ASSERT_EQ(garage->ID, 2);
    garage->SelectCar();
    EXPECT_EQ(Prefs::GetInt("TruckID"), 2);
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_EQ(loadingText->text, "0 %");

    // After frame k of the load its progress is k / 1000.
    world.StepFrames(420, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(loadingImage->FillAmount(), 0.42f);
    EXPECT_EQ(loadingText->text, "42 %");
    // Steps add to those already run: 420 + 481 = 901, and the 99 below bring the load to its end
    // at 1000.
    world.StepFrames(901 - 420, 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(loadingImage->FillAmount(), 0.901f);
    EXPECT_EQ(loadingText->text, "91 %") << "rounded up";

    world.StepFrames(1000 - 901, 1.0f / 60.0f);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Day_Scene");
    EXPECT_NE(world.FindByName("Town"), nullptr);
    // The garage went with its scene, so the fixture's pointers into it must not be used from here
    // on.
    EXPECT_EQ(world.FindByName("Garage"), nullptr);
}

TEST_F(VehicleSelectTest, BuyFromShopOpensTheShopScene) {
    AfterFirstRun();
    OpenGarage();
    garage->buyFromShop();
    EXPECT_TRUE(loading->ActiveSelf());
    EXPECT_EQ(loadingText->text, "") << "no progress display";
    world.StepFrames(10, 1.0f / 60.0f);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Shop");
    EXPECT_NE(world.FindByName("Parts shop"), nullptr);
}

TEST(VehicleSelectLoadingText, RoundsTheProgressUp) {
    EXPECT_EQ(VehicleSelect::LoadingPercentText(0.0f), "0 %");
    EXPECT_EQ(VehicleSelect::LoadingPercentText(0.42f), "42 %");
    // 90.1 percent becomes 91, while 0.42 above has to stay 42: rounding up must not turn a tiny
    // float excess into another percent.
    EXPECT_EQ(VehicleSelect::LoadingPercentText(0.901f), "91 %");
    EXPECT_EQ(VehicleSelect::LoadingPercentText(1.0f), "100 %");
}

TEST_F(VehicleSelectTest, EveryPurchaseAndSelectionReachesTheDiskAtOnce) {
    ScopedFilePrefs prefs;
    AfterFirstRun();
    PrefsUtil::SetCoins(1000);
    OpenGarage();
    // The steps share one garage, so their order matters: vehicle 1 has to be on display before it
    // is bought, and vehicle 0 is on display from the step back onwards.
    const struct {
        const char* name;
        std::function<void()> step;
    } steps[] = {
        {"browse forward", [&] { garage->NextCar(); }},
        {"buy", [&] { garage->BuyCar(); }},
        {"browse back", [&] { garage->PrevCar(); }},
        {"free vehicle offer", [&] { garage->FreeCar(); }},
        {"free vehicle opened", [&] { garage->FreeCarOpen(); }},
        {"choose and drive", [&] { garage->SelectCar(); }},
    };
    int marker = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // A new value before each step means there is an entry still to be saved, even for a step
        // that changes nothing itself.
        Prefs::SetInt("Marker", ++marker);
        s.step();
        EXPECT_TRUE(ScopedFilePrefs::Committed());
    }
    EXPECT_EQ(Prefs::GetInt("Truck1"), 3);
    // 1000 - 300 for vehicle 1; the free vehicle steps cost nothing.
    EXPECT_EQ(PrefsUtil::Coins(), 700);
}

}  // namespace
}  // namespace GarageTest
