/*
 * Checks what the fuel-and-repair panel shows, sells and gives away by running it in a small scene
 * over an in-memory preference store. Open() stores a balance, builds the wallet, the panel and
 * usually a vehicle, then steps one frame. The tests put the vehicle in a chosen state, open the
 * panel, call its handlers directly and compare buttons, gauges and labels with the wallet, the
 * store and the vehicle. State set straight on the vehicle is followed by an opening of the panel,
 * which is when the tests expect it to catch up.
 */
#include "economy/buy_gas_ui.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "economy/coin_controller.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"
#include "save/prefs_util.h"
#include "tests/platform/prefs/scoped_file_prefs.h"

namespace Zelqor::Economy {
namespace {

using Engine::SceneObject;
using Engine::UI::Button;
using Engine::UI::Image;
using Engine::UI::Text;
using Engine::Vehicle::VehicleController;
using Zelqor::Economy::CoinController;
using Zelqor::Save::PrefsUtil;

constexpr float kFrame = 1.0f / 60.0f;

// A level scene with the wallet, the fuel-and-repair panel (switched off, as the HUD finds it) and
// optionally the player's vehicle, standing still with no physics.
class BuyGasUITest : public ::testing::Test {
  protected:
    // Use() hands back the store it replaces, and the destructor installs that one again. Being
    // declared ahead of the world, this member is initialised first, so whatever the world builds
    // already finds the in-memory store.
    std::shared_ptr<Engine::PreferenceStore> previousStore =
        Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
    Engine::World world;
    CoinController* wallet = nullptr;
    // Stays null when Open() is told to leave the vehicle out. RunDry() dereferences it, so such a
    // test has to assign a vehicle first.
    VehicleController* vehicle = nullptr;
    SceneObject* panelObject = nullptr;
    BuyGasUI* panel = nullptr;
    Text* coinsText = nullptr;
    Text* damageCoinsText = nullptr;
    Text* fuelCoinsText = nullptr;
    Image* damageFill = nullptr;
    Image* fuelFill = nullptr;
    Button* damageButton = nullptr;
    Button* fuelButton = nullptr;
    Button* freeDamageButton = nullptr;
    Button* freeFuelButton = nullptr;

    ~BuyGasUITest() override { Engine::Prefs::Use(previousStore); }

    // Builds the scene with the stored balance and runs its first frame.
    void Open(int storedCoins, bool withVehicle = true, bool panelOn = false) {
        // Stored before the scene is built, because the wallet takes its starting balance from the
        // store.
        PrefsUtil::SetCoins(storedCoins);
        // An empty scene under this name is enough for GoToGarage() to have something to load.
        world.Scenes().Register("Garage", [](Engine::World&) {});
        world.Build([&] {
            SceneObject& screen = Engine::UI::CreateUIObject(world, "Screen", nullptr);
            wallet = &Engine::UI::CreateUIObject(world, "Wallet", &screen)
                          .AddComponent<CoinController>();
            SceneObject& coin = world.CreateTemplate("Coin");
            wallet->coinTemplate = &coin.AddComponent<Engine::UI::RectTransform>();
            if (withVehicle)
                vehicle = &AddVehicle();

            panelObject = &Engine::UI::CreateUIObject(world, "Buy gas", &screen);
            // Set before the panel component is added. With panelOn false, the first opening is
            // left to the test, after it has set up prices and the vehicle.
            panelObject->SetActive(panelOn);
            auto text = [&](const char* name) {
                return &Engine::UI::CreateUIObject(world, name, panelObject).AddComponent<Text>();
            };
            auto gauge = [&](const char* name) {
                Image* image =
                    &Engine::UI::CreateUIObject(world, name, panelObject).AddComponent<Image>();
                image->type = Engine::UI::ImageType::Filled;
                return image;
            };
            auto button = [&](const char* name) {
                SceneObject& control = Engine::UI::CreateUIObject(world, name, panelObject);
                control.AddComponent<Image>();
                return &control.AddComponent<Button>();
            };
            coinsText = text("Coins");
            damageCoinsText = text("Repair price");
            fuelCoinsText = text("Fuel price");
            damageFill = gauge("Damage");
            fuelFill = gauge("Fuel");
            damageButton = button("Repair");
            fuelButton = button("Refuel");
            freeDamageButton = button("Free repair");
            freeFuelButton = button("Free refuel");

            panel = &panelObject->AddComponent<BuyGasUI>();
            panel->coinsText = coinsText;
            panel->damageCoinsText = damageCoinsText;
            panel->fuelCoinsText = fuelCoinsText;
            panel->damageFillImage = damageFill;
            panel->fuelFillImage = fuelFill;
            panel->damageButton = damageButton;
            panel->fuelButton = fuelButton;
            panel->freeDamageButton = freeDamageButton;
            panel->freeFuelButton = freeFuelButton;
        });
        // The first frame lets the wallet and, if it is on, the panel finish starting before a
        // test looks at them.
        world.Step(kFrame);
    }

    VehicleController& AddVehicle() {
        return world.CreateObject("Bus").AddComponent<VehicleController>();
    }

    // The vehicle as an empty tank leaves it: stopped, no control, damaged.
    void RunDry() {
        vehicle->fuelLevel = 0;
        vehicle->controlEnabled = false;
        vehicle->TurnEngineOff();
        vehicle->isRepaired = false;
    }

    // The HUD opening the panel, or the player closing and reopening it.
    void Reopen() {
        // Switching off first makes this a real opening even when the panel is already on.
        panelObject->SetActive(false);
        panelObject->SetActive(true);
    }
};

TEST_F(BuyGasUITest, ButtonsAreOnOnlyWhenThereIsSomethingToBuy) {
    Open(0);
    // The first three fields are the state to set up, the last four the expected buttons. Fuel is
    // a level, not a share; with the default capacity of 100 it also reads as a percentage.
    struct Case {
        int coins;
        float fuel;
        bool repaired;
        bool damageOn;
        bool fuelOn;
        bool freeDamageOn;
        bool freeFuelOn;
    };
    // A paid button needs both something to restore and a balance above the price of 50, while a
    // free one needs only something to restore. The fuel rows place the cut-off for a full tank
    // somewhere between 98.9 and 99.5.
    const Case cases[] = {
        {50, 0, false, false, false, true, true},        // exactly the price is not enough
        {51, 0, false, true, true, true, true},          // one coin more is
        {51, 98.9f, false, true, true, true, true},      // a missing percent counts
        {5000, 99.5f, false, true, false, true, false},  // what the gauge shows full is not sold
        {5000, 100, false, true, false, true, false},    // a full tank needs no fuel, free or paid
        {5000, 0, true, false, true, false, true},       // a repaired vehicle needs no repair
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("coins " + std::to_string(c.coins) + ", fuel " + std::to_string(c.fuel) +
                     (c.repaired ? ", repaired" : ", damaged"));
        // GiveCoins() adds to the balance, so the difference is passed to reach an exact amount:
        // 50 in the first row, 1 in the second, 0 in the third and 4949 in the fourth.
        wallet->GiveCoins(c.coins - wallet->Coins());
        vehicle->fuelLevel = c.fuel;
        vehicle->isRepaired = c.repaired;
        Reopen();
        EXPECT_EQ(damageButton->interactable, c.damageOn);
        EXPECT_EQ(fuelButton->interactable, c.fuelOn);
        EXPECT_EQ(freeDamageButton->interactable, c.freeDamageOn);
        EXPECT_EQ(freeFuelButton->interactable, c.freeFuelOn);
    }
}

TEST_F(BuyGasUITest, TheBalanceFollowsEveryPaymentAndWhatItNoLongerPaysForGoesOff) {
    // Enough for both purchases at 50 each: 160 becomes 110 and then 60.
    Open(160);
    RunDry();
    panelObject->SetActive(true);
    ASSERT_TRUE(damageButton->interactable && fuelButton->interactable);
    panel->FullFuel();
    EXPECT_EQ(coinsText->text, "110 $");
    EXPECT_TRUE(damageButton->interactable) << "110 still pays for a repair";
    panel->FullDamage();
    EXPECT_EQ(coinsText->text, "60 $");

    // Adds 30 to the remaining 60. At 90 either purchase can be paid for, but not both: the refuel
    // leaves 40, so the repair button must go off although the vehicle is still damaged.
    wallet->GiveCoins(90 - wallet->Coins());
    RunDry();
    Reopen();
    ASSERT_TRUE(damageButton->interactable && fuelButton->interactable);
    panel->FullFuel();
    EXPECT_EQ(coinsText->text, "40 $");
    EXPECT_FALSE(damageButton->interactable) << "40 does not pay for a repair";
}

TEST_F(BuyGasUITest, OpeningShowsTheGaugesTheBalanceAndThePrices) {
    Open(1234);
    // Changed while the panel is still off, so the opening has to pick it up. The fuel price keeps
    // its default of 50, which shows that the two labels are filled separately.
    panel->damageCoins = 75;
    vehicle->fuelLevel = 25;
    vehicle->isRepaired = false;
    panelObject->SetActive(true);
    // The damage gauge has no scale of its own here: a damaged vehicle shows half and a repaired
    // one shows full. The fuel gauge is level over capacity, 25 / 100 = 0.25.
    EXPECT_FLOAT_EQ(damageFill->FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(fuelFill->FillAmount(), 0.25f);
    EXPECT_EQ(coinsText->text, "1,234 $");
    EXPECT_EQ(damageCoinsText->text, "75 $");
    EXPECT_EQ(fuelCoinsText->text, "50 $");

    // The balance takes the wallet's format: plain up to 50.
    wallet->GiveCoins(50 - wallet->Coins());
    vehicle->isRepaired = true;
    Reopen();
    EXPECT_EQ(coinsText->text, "50 $");
    EXPECT_FLOAT_EQ(damageFill->FillAmount(), 1.0f);
}

TEST_F(BuyGasUITest, APanelOnWhenTheSceneLoadsIsUpToDateAfterTheFirstFrame) {
    // The last argument leaves the panel on during the build, so no SetActive() call helps it
    // here. With 300 coins the price is covered, and only the full tank can keep the fuel button
    // off.
    Open(300, true, true);
    EXPECT_EQ(coinsText->text, "300 $");
    EXPECT_FALSE(fuelButton->interactable);  // the tank is full
    EXPECT_FLOAT_EQ(fuelFill->FillAmount(), 1.0f);
}

TEST_F(BuyGasUITest, PaidRefuelStoresTheBalanceFillsTheTankAndGivesTheBusBack) {
    Open(200);
    // Differs from the default of 100, so a refuel that ignored the vehicle's own capacity would
    // fail the check for 80 below.
    vehicle->fuelCapacity = 80;
    RunDry();
    panelObject->SetActive(true);
    ASSERT_TRUE(fuelButton->interactable);
    ASSERT_FLOAT_EQ(fuelFill->FillAmount(), 0.0f);

    panel->FullFuel();
    // The wallet's balance and the stored one are checked separately, since the wallet can change
    // the first without writing the second.
    EXPECT_EQ(wallet->Coins(), 150);
    EXPECT_EQ(PrefsUtil::Coins(), 150);
    EXPECT_FLOAT_EQ(vehicle->fuelLevel, 80.0f);
    EXPECT_TRUE(vehicle->controlEnabled);
    EXPECT_FLOAT_EQ(fuelFill->FillAmount(), 1.0f);
    EXPECT_FALSE(fuelButton->interactable);
    EXPECT_FALSE(freeFuelButton->interactable);
    // The repair side is left alone.
    EXPECT_TRUE(damageButton->interactable);
    EXPECT_FALSE(vehicle->repairRequested);
    // The panel's balance follows the payment at once.
    EXPECT_EQ(coinsText->text, "150 $");

    // Long enough for the gauge's animation to finish. The engine is checked only after this time,
    // whereas control has to be back as soon as the payment is made.
    world.StepSeconds(2.0f, kFrame);
    EXPECT_TRUE(vehicle->engineOn);
    EXPECT_FLOAT_EQ(fuelFill->FillAmount(), 1.0f);  // the bounce ends full
    Reopen();
    EXPECT_EQ(coinsText->text, "150 $");
}

TEST_F(BuyGasUITest, PaidRepairSpendsAndHasTheBodyRestored) {
    Open(200);
    RunDry();
    panelObject->SetActive(true);
    ASSERT_TRUE(damageButton->interactable);

    panel->FullDamage();
    EXPECT_EQ(wallet->Coins(), 150);
    EXPECT_EQ(PrefsUtil::Coins(), 150);
    // The payment only raises a request; the vehicle carries out the repair in the next frame. The
    // gauge and the buttons do not wait for it and already show a repaired vehicle.
    EXPECT_TRUE(vehicle->repairRequested);
    EXPECT_FLOAT_EQ(damageFill->FillAmount(), 1.0f);
    EXPECT_FALSE(damageButton->interactable);
    EXPECT_FALSE(freeDamageButton->interactable);
    EXPECT_FLOAT_EQ(vehicle->fuelLevel, 0.0f);

    world.Step(kFrame);
    EXPECT_TRUE(vehicle->isRepaired);
    Reopen();
    EXPECT_FALSE(damageButton->interactable);
    // The tank is still empty and the 150 coins left cover the price, so the repair must not have
    // switched refuelling off.
    EXPECT_TRUE(fuelButton->interactable);
}

// A crash right after paying must neither lose the coins nor give the purchase for nothing.
TEST_F(BuyGasUITest, EveryPaymentReachesTheDiskAtOnce) {
    // Takes the place of the fixture's in-memory store and has to exist before Open(), so that the
    // balance and the payments go to this one.
    ScopedFilePrefs prefs;
    Open(200);
    RunDry();
    panelObject->SetActive(true);
    const struct {
        const char* name;
        std::function<void()> buy;
    } purchases[] = {{"refuel", [this] { panel->FullFuel(); }},
                     {"repair", [this] { panel->FullDamage(); }}};
    int marker = 0;
    for (const auto& p : purchases) {
        SCOPED_TRACE(p.name);
        // Leaves a fresh change waiting before each purchase, 1 and then 2. Without it,
        // Committed() could hold merely because nothing was left to write.
        Engine::Prefs::SetInt("Marker", ++marker);
        p.buy();
        EXPECT_TRUE(ScopedFilePrefs::Committed());
    }
    // Both purchases were charged: 200 - 50 - 50.
    EXPECT_EQ(PrefsUtil::Coins(), 100);
}

TEST_F(BuyGasUITest, FreeRestorationsCostNothingAndTheirButtonsStayOffAfterReopening) {
    Open(200);
    RunDry();
    panelObject->SetActive(true);

    // The first call is seen in the repair request, the second in the full tank. Neither goes
    // through the wallet.
    panel->ArabaTamirEt();
    panel->BenziniDoldur();
    EXPECT_EQ(wallet->Coins(), 200);
    EXPECT_EQ(PrefsUtil::Coins(), 200);
    EXPECT_TRUE(vehicle->repairRequested);
    EXPECT_FLOAT_EQ(vehicle->fuelLevel, vehicle->fuelCapacity);

    // The vehicle needs a frame to act on the repair request; the expectation that the paid repair
    // is off after reopening depends on it.
    world.Step(kFrame);
    Reopen();
    EXPECT_FALSE(freeDamageButton->interactable);
    EXPECT_FALSE(freeFuelButton->interactable);
    EXPECT_FALSE(damageButton->interactable);  // repaired now

    // A new need brings the paid button back, never the free one.
    vehicle->isRepaired = false;
    Reopen();
    EXPECT_TRUE(damageButton->interactable);
    EXPECT_FALSE(freeDamageButton->interactable);
}

TEST_F(BuyGasUITest, FreeFlagsAreWrittenPlainAndChangeNothingElse) {
    Open(200);
    RunDry();
    panelObject->SetActive(true);

    // Unlike BenziniDoldur(), this only stores a 1 under its key and leaves the tank alone.
    panel->FreeFuel();
    EXPECT_EQ(Engine::Prefs::GetInt("benzin", 0), 1);
    // Checked between the two calls, so that one handler writing both flags would be noticed.
    EXPECT_FALSE(Engine::Prefs::HasKey("damage"));
    panel->FreeDamage();
    EXPECT_EQ(Engine::Prefs::GetInt("damage", 0), 1);

    EXPECT_FLOAT_EQ(vehicle->fuelLevel, 0.0f);
    EXPECT_FALSE(vehicle->repairRequested);
    EXPECT_EQ(wallet->Coins(), 200);
    // Storing a flag does not use up the free restoration, so both free buttons stay on.
    EXPECT_TRUE(freeFuelButton->interactable);
    EXPECT_TRUE(freeDamageButton->interactable);
}

TEST_F(BuyGasUITest, GoToGarageLoadsTheGarageScene) {
    Open(200);
    panel->GoToGarage();
    // The scene's name is read only after a frame, so the test does not ask for the switch to
    // happen inside the call.
    world.Step(kFrame);
    EXPECT_EQ(world.Scenes().ActiveSceneName(), "Garage");
}

TEST_F(BuyGasUITest, WithoutAVehicleNothingCanBeRestoredUntilOneIsBack) {
    Open(200, false);
    // Two distinct values that no opening would produce by itself, so a gauge that is reset,
    // filled or mixed up with the other shows up below.
    damageFill->SetFillAmount(0.3f);
    fuelFill->SetFillAmount(0.7f);
    panelObject->SetActive(true);
    // The 200 coins would pay for either purchase, so the missing vehicle alone keeps these off.
    EXPECT_FALSE(damageButton->interactable);
    EXPECT_FALSE(fuelButton->interactable);
    EXPECT_FALSE(freeDamageButton->interactable);
    EXPECT_FALSE(freeFuelButton->interactable);
    EXPECT_FLOAT_EQ(damageFill->FillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(fuelFill->FillAmount(), 0.7f);
    EXPECT_EQ(coinsText->text, "200 $");

    // Controls bound elsewhere (an advertisement's reward) may still call in: nothing is spent.
    panel->FullDamage();
    panel->FullFuel();
    panel->ArabaTamirEt();
    panel->BenziniDoldur();
    // Gives any gauge animation started by the four calls time to show itself before the fills are
    // compared.
    world.StepSeconds(2.0f, kFrame);
    EXPECT_EQ(wallet->Coins(), 200);
    EXPECT_EQ(PrefsUtil::Coins(), 200);
    EXPECT_FLOAT_EQ(damageFill->FillAmount(), 0.3f);
    EXPECT_FLOAT_EQ(fuelFill->FillAmount(), 0.7f);

    // The free uses were held back, not spent.
    vehicle = &AddVehicle();
    // Gives the new vehicle both needs; otherwise the buttons could be off simply because there is
    // nothing to restore.
    RunDry();
    Reopen();
    EXPECT_TRUE(damageButton->interactable);
    EXPECT_TRUE(fuelButton->interactable);
    EXPECT_TRUE(freeDamageButton->interactable);
    EXPECT_TRUE(freeFuelButton->interactable);
}

// A free button can be off for two reasons, a missing vehicle or a spent use, and only the first
// may be undone when a vehicle returns. The free repair, which was not used, serves as the
// comparison.
TEST_F(BuyGasUITest, AFreeUseSpentBeforeTheVehicleWentAwayIsNotGivenBack) {
    Open(200);
    RunDry();
    panelObject->SetActive(true);
    panel->BenziniDoldur();
    world.Destroy(vehicle->Object());
    // Lets the destruction take effect. From here until the next assignment the vehicle pointer
    // must not be used.
    world.Step(kFrame);
    // This opening finds no vehicle and switches everything off, which must not overwrite the
    // memory of the spent refuel.
    Reopen();
    vehicle = &AddVehicle();
    RunDry();
    Reopen();
    EXPECT_FALSE(freeFuelButton->interactable);
    EXPECT_TRUE(freeDamageButton->interactable);
}

}  // namespace
}  // namespace Zelqor::Economy
