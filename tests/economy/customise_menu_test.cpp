// The garage's customisation: prices, buying parts with the wallet's balance check, the way to
// the shop on a shortfall, and the plain keys it reads and writes, as the first run left them.
#include "economy/customise_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "economy/vehicle_look.h"
#include "menus/main_utility.h"
#include "platform/prefs/prefs.h"
#include "save/prefs_util.h"
#include "tests/economy/garage_fixture.h"

namespace {

using Engine::Prefs;
using Zelqor::Economy::CustomiseMenu;
using Zelqor::Economy::PartChoice;
using Zelqor::Economy::PartKind;
using Zelqor::Save::PrefsUtil;
namespace Economy = Zelqor::Economy;

class CustomiseTest : public GarageTest::GarageFixture {
  protected:
    CustomiseMenu* menu = nullptr;
    Engine::SceneObject* shortfall = nullptr;

    // The first run's entries, then the garage with a customise screen on vehicle 1.
    void Open(int coins) {
        for (const auto& [key, value] : Zelqor::Menus::MainUtility::FirstRunDefaults(500))
            Prefs::SetInt(key, value);
        Prefs::SetInt("Truck1", 3);
        PrefsUtil::SetCoins(coins);
        OpenGarage();
        garage->NextCar();
        world.Build([&] {
            shortfall = &world.CreateObject("Not enough coins");
            shortfall->SetActive(false);
            menu = &world.CreateObject("Customise").AddComponent<CustomiseMenu>();
            menu->garage = garage;
            menu->vehicles = 3;
            menu->paletteSize = 12;
            menu->shortfall = shortfall;
        });
        Frame();
    }
};

TEST_F(CustomiseTest, PricesOfEachPartTheFirstIsFree) {
    for (PartKind kind : Economy::kPartKinds) {
        SCOPED_TRACE(Economy::KindName(kind));
        EXPECT_EQ(Economy::PartPrice(kind, 0), 0);
        EXPECT_EQ(Economy::PartPrice(kind, 1), 300);
        EXPECT_EQ(Economy::PartPrice(kind, 2), 700);
        EXPECT_EQ(Economy::PartPrice(kind, 3), 1200);
    }
    EXPECT_EQ(Economy::PartCaption(0, PartKind::Roof, 2), "Light bar  700 $");
    EXPECT_EQ(Economy::PartCaption(0, PartKind::Roof, 0), "Air unit") << "owned: no price";
}

// The first run's keys read as it meant them: part 0 of every kind owned for vehicles 0 to 9,
// vehicles 0 and 1 in their own colours (places 0 and 1 of the palette).
TEST_F(CustomiseTest, TheFirstRunsKeysReadAsItWroteThem) {
    Open(500);
    for (int vehicle = 0; vehicle <= 9; ++vehicle) {
        for (PartKind kind : Economy::kPartKinds) {
            EXPECT_TRUE(Economy::PartOwned(vehicle, kind, 0));
            EXPECT_FALSE(Economy::PartOwned(vehicle, kind, 1));
            EXPECT_EQ(Economy::FittedPart(vehicle, kind), 0);
        }
    }
    EXPECT_EQ(Prefs::GetInt("0Roof0"), 3);
    EXPECT_EQ(Economy::BodyColour(0, 3, 12), 0);
    EXPECT_EQ(Economy::BodyColour(1, 3, 12), 1);
    EXPECT_EQ(Economy::BodyColour(2, 3, 12), 2) << "absent: its own";
    EXPECT_EQ(Economy::SecondColour(2, 3, 12), 5) << "its own second colour";
    Prefs::SetInt("TruckColor2", 40);
    EXPECT_EQ(Economy::BodyColour(2, 3, 12), 2) << "outside the palette: its own";
    Prefs::SetInt("2RoofFitted", 3);
    EXPECT_EQ(Economy::FittedPart(2, PartKind::Roof), 0) << "fitted but never bought";
}

TEST_F(CustomiseTest, BuyingAPartPaysStoresOwnedAndFittedAndShowsItsPlainCaption) {
    Open(1000);
    menu->ChoosePart(PartKind::Roof, 2);
    EXPECT_EQ(Wallet().Coins(), 300);
    EXPECT_EQ(PrefsUtil::Coins(), 300);
    EXPECT_EQ(Prefs::GetInt("1Roof2"), 3);
    EXPECT_EQ(Prefs::GetInt("1RoofFitted"), 2);
    EXPECT_FALSE(Prefs::HasKey("0Roof2")) << "only the vehicle on display";
    EXPECT_EQ(Economy::PartCaption(1, PartKind::Roof, 2), "Light bar");
    EXPECT_FALSE(shortfall->ActiveSelf());

    // Back to the first roof and again to the bought one: fitted, never paid twice.
    menu->ChoosePart(PartKind::Roof, 0);
    EXPECT_EQ(Prefs::GetInt("1RoofFitted"), 0);
    menu->ChoosePart(PartKind::Roof, 2);
    EXPECT_EQ(Wallet().Coins(), 300);
    EXPECT_EQ(Prefs::GetInt("1RoofFitted"), 2);

    // Exactly the price is enough.
    menu->ChoosePart(PartKind::Ring, 1);
    EXPECT_EQ(Wallet().Coins(), 0);
    EXPECT_EQ(Prefs::GetInt("1Ring1"), 3);
}

TEST_F(CustomiseTest, TooFewCoinsChangesNothingAndOpensTheWayToTheShop) {
    Open(699);
    menu->ChoosePart(PartKind::Guard, 2);
    EXPECT_TRUE(shortfall->ActiveSelf());
    EXPECT_EQ(Wallet().Coins(), 699);
    EXPECT_EQ(PrefsUtil::Coins(), 699);
    EXPECT_FALSE(Prefs::HasKey("1Guard2"));
    EXPECT_FALSE(Prefs::HasKey("1GuardFitted"));
    EXPECT_EQ(Economy::ChoosePart(1, PartKind::Guard, 4), PartChoice::Unavailable);
}

TEST_F(CustomiseTest, ColoursAreStoredPerVehicle) {
    Open(0);
    menu->ChooseBody(7);
    menu->ChooseSecond(0);
    EXPECT_EQ(Prefs::GetInt("TruckColor1"), 7);
    EXPECT_EQ(Prefs::GetInt("TruckSecondColor1"), 0);
    EXPECT_EQ(Prefs::GetInt("TruckColor0"), 0) << "vehicle 0 keeps the first run's colour";
    EXPECT_EQ(Economy::BodyColour(1, 3, 12), 7);
}

// A look applies what is stored: the fitted parts on, the others off, the palette's colours.
TEST_F(CustomiseTest, TheLookWearsWhatIsStored) {
    Open(0);
    Prefs::SetInt("1Horn3", 3);
    Prefs::SetInt("1HornFitted", 3);
    Prefs::SetInt("TruckColor1", 2);
    world.Build([&] {
        Engine::SceneObject& bus = world.CreateObject("Bus");
        auto& look = bus.AddComponent<Economy::VehicleLook>();
        look.vehicle = 1;
        look.vehicles = 3;
        look.palette = {Engine::Color::Red(), Engine::Color::Green(), Engine::Color::Blue()};
        look.body = Engine::Material::Create("Paint");
        for (int part = 0; part < 4; ++part)
            look.parts[static_cast<size_t>(PartKind::Horn)].emplace_back(
                &world.CreateObject("Horn " + std::to_string(part), &bus));
        look.Apply();
        EXPECT_EQ(look.body->color, Engine::Color::Blue());
        const auto& horns = look.parts[static_cast<size_t>(PartKind::Horn)];
        EXPECT_FALSE(horns[0]->ActiveSelf());
        EXPECT_TRUE(horns[3]->ActiveSelf());
    });
}

}  // namespace
