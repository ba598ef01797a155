// The four scenes as built from the game's content: what each holds, and that their controls
// lead from one to the next.
#include <gtest/gtest.h>

#include <algorithm>

#include "ads/ad_consent_manager.h"
#include "ads/ad_manager.h"
#include "autopilot/press_control.h"
#include "economy/buy_gas_ui.h"
#include "economy/coin_controller.h"
#include "economy/vehicle_select.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "hud/activator.h"
#include "hud/finish_level.h"
#include "hud/ui_controller.h"
#include "map/minimap_controller.h"
#include "map/minimap_ui.h"
#include "menus/drag_icon.h"
#include "menus/loading_bar.h"
#include "menus/main_utility.h"
#include "menus/parallax.h"
#include "menus/rotator.h"
#include "menus/sort_order_canvas.h"
#include "menus/start_screen.h"
#include "menus/startup.h"
#include "platform/prefs/prefs.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/vehicle_camera.h"
#include "routes/dur.h"
#include "routes/timer.h"
#include "save/prefs_util.h"
#include "scenes/kit/town/parking_layout.h"
#include "tests/scenes/game_world_fixture.h"

using Zelqor::Ads::AdConsentManager;
using Zelqor::Ads::AdManager;
using Zelqor::Economy::VehicleSelect;
using Zelqor::Menus::DragIcon;
using Zelqor::Menus::MainUtility;
using Zelqor::Menus::Parallax;
using Zelqor::Menus::Rotator;
using Zelqor::Menus::SortOrderCanvas;
using Zelqor::Menus::StartScreen;
using Zelqor::Menus::Startup;

namespace {

using Engine::SceneObject;
using Engine::UI::Button;
using ScenesTest::GameWorld;

// The button whose object has this name (its caption), among the active ones.
Button& ButtonNamed(Engine::World& world, const std::string& name) {
    // If two active buttons share a caption, the first one found is taken. A missing button
    // throws, which ends the running test as failed and saves each caller a null check.
    for (Button* button : world.FindAllOfType<Button>()) {
        if (button->Object().Name() == name)
            return *button;
    }
    throw std::runtime_error("no button " + name);
}

// A root object by name, switched on or off.
SceneObject* RootNamed(Engine::World& world, const std::string& name) {
    // Only top-level objects are compared; something under a parent is not found this way. Callers
    // have to check for null.
    for (SceneObject* root : world.LiveRoots()) {
        if (root->Name() == name)
            return root;
    }
    return nullptr;
}

// A failed ASSERT leaves only this helper, so the test itself goes on after a press that did not
// work.
void Press(GameWorld& game, const std::string& name) {
    ASSERT_TRUE(Zelqor::Autopilot::PressControl(game.world, ButtonNamed(game.world, name))) << name;
}

// Asks before the first step, so a condition that already holds costs no frame, and once more
// after the last, so the final frame counts too. The limit turns a scene that never loads into a
// failure instead of an endless loop.
template <class Done>
bool StepUntil(GameWorld& game, Done done, int frames = 300) {
    for (int i = 0; i < frames && !done(); ++i)
        game.Step();
    return done();
}

TEST(TitleScene, HoldsTheStartScreensTheFirstAdManagerAndPlaysOnToTheGarage) {
    GameWorld game;
    game.Open(Zelqor::Scenes::kTitleScene);
    game.Step();
    EXPECT_NE(game.world.FindOfType<StartScreen>(), nullptr);
    EXPECT_NE(game.world.FindOfType<Startup>(), nullptr);
    ASSERT_NE(game.world.FindOfType<AdManager>(), nullptr);
    EXPECT_NE(game.world.FindOfType<AdConsentManager>(), nullptr);
    EXPECT_TRUE(AdManager::instance);
    Press(game, "Play");
    // The press only starts the change of scene, which takes a number of frames to finish.
    ASSERT_TRUE(StepUntil(game, [&] { return game.Scene() == "Garage"; }));
    EXPECT_TRUE(AdManager::instance) << "the ad manager outlives the title";
}

// The menus' banner is up on the title and in the garage, and stays behind when the drive
// starts: it would cover the dashboard's buttons.
TEST(GarageScene, TheBannerShowsInTheMenusAndNotInTheDrive) {
    GameWorld game;
    // One visible banner among those of the ad network is enough.
    const auto bannerShown = [&] {
        for (const auto& banner : game.network->Banners()) {
            if (banner.visible)
                return true;
        }
        return false;
    };
    game.Open(Zelqor::Scenes::kTitleScene);
    // Stepped for, not expected at once, since the banner need not be up in the first frame.
    ASSERT_TRUE(StepUntil(game, bannerShown)) << "on the title";
    Press(game, "Play");
    ASSERT_TRUE(StepUntil(game, [&] { return game.Scene() == "Garage"; }));
    // Gives the garage a second or so of frames first, so a banner that went down shortly after
    // the change would be noticed.
    game.Step(60);
    EXPECT_TRUE(bannerShown()) << "in the garage";
    Press(game, "Drive");
    ASSERT_TRUE(StepUntil(game, [&] { return game.Scene() == "Day_Scene"; }));
    // Looks after every frame: a banner that came up for a single frame would be missed by one
    // check at the end.
    for (int i = 0; i < 100; ++i) {
        game.Step();
        ASSERT_FALSE(bannerShown()) << "in the drive, frame " << i;
    }
}

TEST(GarageScene, ShowsTheVehiclesTheFirstOwnedAndTheCustomiseMenuLeadsBack) {
    GameWorld game;
    game.Open(Zelqor::Scenes::kGarageScene);
    game.Step();
    const auto& data = *ScenesTest::Content();
    VehicleSelect* garage = game.world.FindOfType<VehicleSelect>();
    ASSERT_NE(garage, nullptr);
    ASSERT_EQ(garage->vehicles.size(), data.vehicles.size());
    for (size_t i = 0; i < data.vehicles.size(); ++i)
        EXPECT_EQ(garage->Values[i], data.vehicles[i].price);
    // A stored 3 under Truck and the vehicle's index means owned; buying a vehicle writes the same
    // value.
    EXPECT_EQ(Engine::Prefs::GetInt("Truck0"), 3) << "the first run owns the first vehicle";
    EXPECT_NE(Engine::Prefs::GetInt("Truck1"), 3);
    EXPECT_EQ(Engine::Prefs::GetInt("Coins"), 1400) << "the scene utility's first run";
    EXPECT_FALSE(garage->Lock->ActiveSelf());
    EXPECT_NE(Zelqor::Economy::CoinController::Instance(), nullptr);
    EXPECT_NE(game.world.FindOfType<MainUtility>(), nullptr);
    EXPECT_NE(game.world.FindOfType<Parallax>(), nullptr);
    EXPECT_NE(game.world.FindOfType<Rotator>(), nullptr);
    ASSERT_NE(RootNamed(game.world, "Menu camera"), nullptr);
    // RootNamed is used because it finds the camera although it is switched off.
    EXPECT_FALSE(RootNamed(game.world, "Menu camera")->ActiveSelf())
        << "the menu camera leaves the garage";

    EXPECT_EQ(garage->vehiclePriceText->text, "Owned");
    // Moves on to vehicle 1, which a first run does not own, so the lock, the price and both
    // offers have to appear.
    Press(game, ">");
    EXPECT_TRUE(garage->Lock->ActiveSelf());
    EXPECT_TRUE(garage->Buy->ActiveSelf());
    EXPECT_TRUE(garage->Free->ActiveSelf()) << "the free offer, on a locked vehicle";
    EXPECT_EQ(garage->vehiclePriceText->text, Zelqor::Economy::FormatCoins(data.vehicles[1].price));
    Press(game, "<");
    EXPECT_FALSE(garage->Free->ActiveSelf());

    Press(game, "Customise");
    // The customise menu takes the place of the main menu instead of lying over it, and Back has
    // to bring back the main menu and the arrows for choosing a vehicle.
    EXPECT_FALSE(garage->mainMenu->ActiveSelf());
    EXPECT_TRUE(game.world.FindByName("Customise")->ActiveSelf());
    Press(game, "Back");
    EXPECT_TRUE(garage->mainMenu->ActiveSelf());
    EXPECT_TRUE(garage->selectButtons->ActiveSelf());

    Press(game, "Drive");
    // Drive stores the index of the vehicle looked at; the day scene reads TruckID to choose the
    // bus and the size of the bays.
    EXPECT_EQ(Engine::Prefs::GetInt("TruckID"), 0);
    auto* loading = game.world.FindOfType<Zelqor::Menus::LoadingBar>();
    ASSERT_NE(loading, nullptr) << "the game's loading screen is up";
    // Drawn after every other part of the garage's screen, the drive button included.
    const auto siblings = loading->Object().Parent()->Children();
    EXPECT_EQ(siblings.back(), &loading->Object());
    game.Step(2);
    // The percent sign comes before the number in this label. The two steps above let the bar
    // write its text.
    EXPECT_EQ(loading->loadPercent->text.front(), '%');
    ASSERT_TRUE(StepUntil(game, [&] { return game.Scene() == "Day_Scene"; }));
}

// A vehicle costs what it says, is bought only after a question, and looks unbuyable while the
// balance does not pay for it; the garage comes back on the vehicle looked at.
TEST(GarageScene, BuyingAsksFirstAndIsOnlyOfferedWhenTheBalancePays) {
    GameWorld game;
    game.Open(Zelqor::Scenes::kGarageScene);
    game.Step();
    VehicleSelect* garage = game.world.FindOfType<VehicleSelect>();
    auto* wallet = Zelqor::Economy::CoinController::Instance();
    ASSERT_TRUE(garage && wallet);
    Press(game, ">");
    // Vehicle 1 is the one on show after the press of the right arrow, so its price is the one the
    // buy button goes by.
    const int price = garage->Values[1];
    // Looked up only now that a locked vehicle is on show, because ButtonNamed finds active
    // buttons only.
    auto& buy = ButtonNamed(game.world, "Buy");
    // Gives the difference, so the balance ends one short of the price whatever it was before.
    // With 1400 coins and a price of 5000, say, it gives 3599 and leaves 4999; with a cheaper
    // vehicle the amount is negative.
    wallet->GiveCoins(price - 1 - wallet->Coins());
    game.Step();
    EXPECT_FALSE(buy.interactable) << "one coin short";
    wallet->GiveCoins(1);
    // The button takes up the new balance in a frame of its own, so a step has to follow each
    // change of the wallet.
    game.Step();
    ASSERT_TRUE(buy.interactable);

    // Buy only opens the question. Cancel must leave the full price in the wallet, and only the
    // second answer spends it, down to exactly 0.
    Press(game, "Buy");
    EXPECT_NE(Engine::Prefs::GetInt("Truck1"), 3) << "nothing bought before the answer";
    Press(game, "Cancel");
    EXPECT_EQ(wallet->Coins(), price);
    Press(game, "Buy");
    Press(game, "Buy it");
    EXPECT_EQ(Engine::Prefs::GetInt("Truck1"), 3);
    EXPECT_EQ(wallet->Coins(), 0);
    EXPECT_EQ(garage->vehiclePriceText->text, "Owned");

    game.Open(Zelqor::Scenes::kGarageScene);
    game.Step();
    // Found afresh, because the garage and wallet pointers above belong to the scene that was just
    // replaced.
    EXPECT_EQ(game.world.FindOfType<VehicleSelect>()->ID, 1) << "back on the vehicle looked at";
}

// The shop is where coins are earned: a rewarded video, and the garage coins traded for coins.
TEST(ShopScene, EarnsCoinsFromAVideoAndTradesGarageCoinsThenLeadsBackToTheGarage) {
    GameWorld game;
    // Stored before the scene opens, so the shop starts with it. The amount covers one lot of 200
    // and leaves 50, too little for a second.
    Engine::Prefs::SetInt("GarageMoney", 250);
    game.Open(Zelqor::Scenes::kShopScene);
    game.Step();
    auto* wallet = Zelqor::Economy::CoinController::Instance();
    ASSERT_NE(wallet, nullptr);
    // Read from the wallet, so the test does not depend on how many coins a first run gives.
    const int before = wallet->Coins();
    Press(game, "Trade 200 for 200 $");
    EXPECT_EQ(wallet->Coins(), before + 200);
    EXPECT_EQ(Engine::Prefs::GetInt("GarageMoney"), 50);
    // Without a frame after the trade the button would still show the state from before it.
    game.Step();
    EXPECT_FALSE(ButtonNamed(game.world, "Trade 200 for 200 $").interactable)
        << "50 garage coins are not a lot";
    EXPECT_TRUE(ButtonNamed(game.world, "Watch a video").interactable);
    Press(game, "Back to the garage");
    ASSERT_TRUE(StepUntil(game, [&] { return game.Scene() == "Garage"; }));
}

// Opening the scene is left to each test instead of SetUp, because some must first store a vehicle
// choice or set the settings opener.
class DayScene : public ::testing::Test {
  protected:
    GameWorld game;
    // Both pointers are null until Open and point into the day scene, so they must not be used
    // once a test has left it.
    Zelqor::Game::GameController* controller = nullptr;
    Zelqor::Hud::UIController* hud = nullptr;

    void Open() {
        game.Open(Zelqor::Scenes::kDayScene);
        // The step lets the scene run its first frame before the two instances are read.
        game.Step();
        controller = Zelqor::Game::GameController::Instance();
        hud = Zelqor::Hud::UIController::Instance();
        ASSERT_NE(controller, nullptr);
        ASSERT_NE(hud, nullptr);
    }
};

// The finish panel counts its coins into the wallet and leaves the bus's speed and gear in
// sight: it covers neither.
TEST_F(DayScene, TheFinishPanelAndTheLowFuelSignLeaveTheWalletAndTheDashboardInSight) {
    Open();
    struct Box {
        float left, bottom, right, top;
    };
    const auto boxOf = [](Engine::SceneObject* object) {
        EXPECT_NE(object, nullptr);
        // Starts inside out, with left above right, so the first corner sets all four edges and
        // the others widen them. A missing object returns this box, which counts as apart from
        // everything; the EXPECT above is what reports it.
        Box box{1e9f, 1e9f, -1e9f, -1e9f};
        if (!object)
            return box;
        for (const Engine::Vec3& corner :
             object->GetComponent<Engine::UI::RectTransform>()->WorldCorners()) {
            box = {std::min(box.left, corner.x), std::min(box.bottom, corner.y),
                   std::max(box.right, corner.x), std::max(box.top, corner.y)};
        }
        return box;
    };
    // A gap along one axis is enough. Edges that just touch count as apart: a box ending at 300
    // does not cover one starting at 300.
    const auto apart = [](const Box& a, const Box& b) {
        return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
    };
    hud->ShowFinishSuccess(true);
    Engine::SceneObject* finished = game.world.FindByName("Finished");
    ASSERT_NE(finished, nullptr);
    const Box panel = boxOf(finished->FindChild("Box"));
    EXPECT_TRUE(apart(panel, boxOf(game.world.FindByName("Wallet"))));
    EXPECT_TRUE(apart(panel, boxOf(game.world.FindByName("Dashboard"))));
    // Nor does the low-fuel sign cover the speed and the gear.
    EXPECT_TRUE(apart(boxOf(hud->fuelIndicatior.Get()), boxOf(game.world.FindByName("Dashboard"))));
}

TEST_F(DayScene, TheControllerHoldsTheLevelsStopPlacesTripsAndVehicles) {
    Open();
    const auto& data = *ScenesTest::Content();
    ASSERT_EQ(controller->levels.size(), data.levels.size());
    ASSERT_GE(controller->stopContainers.size(), 6u);
    // A place needs two stops, as a trip has a start and an end, and at least two endless trips to
    // choose from.
    for (const auto& place : controller->stopContainers) {
        EXPECT_EQ(place.stops.size(), 2u);
        EXPECT_GE(place.infiniteLevels.size(), 2u);
        for (const auto& trip : place.infiniteLevels)
            EXPECT_EQ(trip->type, Zelqor::Game::Level::LevelType::Inifinte);
    }
    EXPECT_TRUE(controller->defaultSpawnPoint);
    ASSERT_EQ(controller->vehicles.size(), data.vehicles.size());
    for (const auto& vehicle : controller->vehicles) {
        // The controller holds templates, not vehicles on the road; the bus that drives is a
        // separate object, reached through PlayerVehicle.
        EXPECT_TRUE(vehicle->IsTemplate());
        auto* activator = vehicle->GetComponent<Zelqor::Hud::Activator>();
        ASSERT_NE(activator, nullptr);
        EXPECT_EQ(activator->activators.size(), 6u) << "one entry per camera mode";
        EXPECT_NE(vehicle->GetComponent<Zelqor::Routes::dur>(), nullptr);
    }
    // Level 1 is loaded: the bus stands at its spawn point.
    ASSERT_NE(Engine::Vehicle::PlayerVehicle::Current(), nullptr);
    // Level 1 is entry 0 of the list. The 0.2 m allow for the physics having already moved the bus
    // a little in the first frame.
    const auto& spawn = controller->levels[0]->spawnPoint->transform.Position();
    EXPECT_LT(Engine::Vec3::Distance(
                  Engine::Vehicle::PlayerVehicle::Current()->Object().transform.Position(), spawn),
              0.2f);
}

TEST_F(DayScene, TheHudHasEveryPanelAndTheModalOnesPauseTheGame) {
    Open();
    // Checks only that each reference is set, not that the panel is shown.
    for (const auto* panel :
         {&hud->buyGas, &hud->finishFailed, &hud->finishSuccess, &hud->finishSuccess1Star,
          &hud->finishSuccess2Star, &hud->finishSuccess3Star, &hud->playLevel, &hud->fuelIndicatior,
          &hud->minimapIndicatior, &hud->pauseOverlay, &hud->timeDown, &hud->timerCount})
        EXPECT_TRUE(*panel);
    EXPECT_TRUE(hud->infoBox);
    EXPECT_TRUE(hud->damageFilledImage && hud->fuelFilledImage);
    EXPECT_TRUE(hud->countDownText && hud->timerText);
    // Each panel that stops the game carries this component; a new modal panel without it would
    // fail to be listed here as one that pauses.
    for (const auto* modal :
         {&hud->buyGas, &hud->finishFailed, &hud->finishSuccess, &hud->playLevel})
        EXPECT_NE((*modal)->GetComponent<SortOrderCanvas>(), nullptr) << (*modal)->Name();
    EXPECT_NE(hud->finishSuccess->GetComponentInChildren<Zelqor::Hud::FinishLevel>(true), nullptr);
    EXPECT_NE(hud->finishFailed->GetComponentInChildren<Zelqor::Hud::FinishLevel>(true), nullptr);
    auto* shop = hud->buyGas->GetComponentInChildren<Zelqor::Economy::BuyGasUI>(true);
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->fuelButton && shop->freeFuelButton && shop->damageButton &&
                shop->freeDamageButton);
    EXPECT_NE(Zelqor::Economy::CoinController::Instance(), nullptr);
    ASSERT_NE(Zelqor::Map::MinimapController::Instance(), nullptr);
    EXPECT_EQ(Zelqor::Map::MinimapController::Instance()->minimapCameras.size(), 1u);
    EXPECT_NE(game.world.FindOfType<Engine::Vehicle::VehicleCamera>(), nullptr);
    EXPECT_NE(game.world.FindOfType<DragIcon>(), nullptr);
    EXPECT_NE(game.world.FindOfType<Zelqor::Routes::Timer>(), nullptr);
    EXPECT_NE(game.world.FindWithTag("engel2"), nullptr) << "an obstacle zone";
    EXPECT_NE(game.world.FindWithTag("park"), nullptr) << "a parking zone";

    // A modal panel stops game time while it is shown.
    hud->ShowBuyGas(true);
    // No frame is stepped between showing, hiding and checking, so the clock has to stop and start
    // within the calls themselves.
    EXPECT_EQ(game.world.Time().timeScale, 0);
    hud->ShowBuyGas(false);
    EXPECT_EQ(game.world.Time().timeScale, 1);
}

TEST_F(DayScene, TheMinimapButtonOpensTheMapAndItsCamera) {
    Open();
    // The search returns active objects only, so an empty list means the map is closed.
    EXPECT_TRUE(game.world.FindAllOfType<Zelqor::Map::MinimapUI>().empty()) << "closed at first";
    Press(game, "Map button");
    auto* minimap = game.world.FindOfType<Zelqor::Map::MinimapUI>();
    ASSERT_NE(minimap, nullptr);
    // Open, the camera must be on together with all its parents. Closed, the checks below want the
    // panel and the camera each switched off themselves, so the camera does not go on drawing a
    // map nobody sees.
    EXPECT_TRUE(minimap->minimapCamera->Object().ActiveInHierarchy());
    Press(game, "X");
    EXPECT_FALSE(minimap->Object().ActiveSelf());
    EXPECT_FALSE(minimap->minimapCamera->Object().ActiveSelf());
}

TEST_F(DayScene, TheBaysAreLaidOutForTheChosenVehicle) {
    const auto& data = *ScenesTest::Content();
    // Has to be stored before Open, since the bays are laid out while the scene is built.
    Engine::Prefs::SetInt("TruckID", 2);
    Open();
    auto* stop = controller->stopContainers[0].stops[0].Get();
    ASSERT_NE(stop, nullptr);
    const Engine::Vec2 bay = Zelqor::Scenes::BaySize(data.vehicles[2].size);
    // The bay's size is flat: its x is the width and its y the length, which the mesh has along z.
    EXPECT_EQ(stop->parkRenderer->mesh.size.x, bay.x);
    EXPECT_EQ(stop->parkRenderer->mesh.size.z, bay.y);
    // The bus that was spawned must follow the same choice as the bays, or it would not fit them.
    EXPECT_EQ(Engine::Vehicle::PlayerVehicle::Current()->handling.size, data.vehicles[2].size);
}

// Older stored data may name a vehicle the game no longer has: the bays must still be laid out
// for the vehicle that is spawned, the last one for a choice beyond the list, the first below it.
TEST(DaySceneStoredChoice, AChoiceOutsideTheListLaysTheBaysOutForTheSpawnedVehicle) {
    const auto& data = *ScenesTest::Content();
    const int count = static_cast<int>(data.vehicles.size());
    // With equal sizes the bays would match even if they were laid out for the wrong vehicle, and
    // the cases would prove nothing.
    ASSERT_NE(data.vehicles.front().size, data.vehicles.back().size) << "the cases need two sizes";
    // With five vehicles, say, a stored 9 and a stored 5 both give vehicle 4, and -1 gives vehicle
    // 0.
    const struct {
        const char* name;
        int stored;
        int spawned;
    } cases[] = {
        {"beyond the list", count + 4, count - 1},
        {"just beyond it", count, count - 1},
        {"below it", -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a game of its own, so nothing carries over from the one before.
        GameWorld game;
        Engine::Prefs::SetInt("TruckID", c.stored);
        game.Open(Zelqor::Scenes::kDayScene);
        game.Step();
        auto* controller = Zelqor::Game::GameController::Instance();
        ASSERT_NE(controller, nullptr);
        const auto* bus = Engine::Vehicle::PlayerVehicle::Current();
        ASSERT_NE(bus, nullptr);
        const Engine::Vec3 spawned = data.vehicles[static_cast<size_t>(c.spawned)].size;
        // First the bus itself, then every bay of every stop against the size of that same bus.
        EXPECT_EQ(bus->handling.size, spawned);
        const Engine::Vec2 bay = Zelqor::Scenes::BaySize(spawned);
        for (const auto& place : controller->stopContainers) {
            for (const auto& stop : place.stops) {
                EXPECT_EQ(stop->parkRenderer->mesh.size.x, bay.x);
                EXPECT_EQ(stop->parkRenderer->mesh.size.z, bay.y);
            }
        }
    }
}

}  // namespace

// The pause menu (Esc) leads back to the drive, to the settings over it, and out to the
// garage, the title or the desktop; leaving a running level asks first.
TEST_F(DayScene, ThePauseMenuResumesOpensTheSettingsAndAsksBeforeLeavingARunningLevel) {
    int settingsOpened = 0;
    // Set before the scene opens. Without an opener the Settings button cannot be pressed, as the
    // next test shows.
    game.world.App().SetSettingsOpener([&] { ++settingsOpened; });
    Open();
    // Leaving asks a question only while a level is running, so the test waits for the boarding to
    // end, with a longer limit than usual.
    ASSERT_TRUE(StepUntil(
        game, [&] { return controller->State() == Zelqor::GameState::Started; }, 600));
    game.world.Input().Tap(Engine::Key::Escape);
    // The key is taken up in the next frame, so each tap needs a step before its effect is
    // checked.
    game.Step();
    ASSERT_EQ(game.world.Time().timeScale, 0) << "the pause menu stops the clock";
    Press(game, "Settings");
    EXPECT_EQ(settingsOpened, 1);
    game.world.Input().Tap(Engine::Key::Escape);
    game.Step();
    EXPECT_EQ(game.world.Time().timeScale, 1) << "Esc resumes";

    // For each way out, the question must hold it back: three frames later the scene is the same
    // and no quit is requested.
    for (const char* exit : {"Garage", "Title", "Quit"}) {
        SCOPED_TRACE(exit);
        Press(game, "||");
        Press(game, exit);
        game.Step(3);
        EXPECT_EQ(game.Scene(), "Day_Scene");
        EXPECT_FALSE(game.world.App().QuitRequested());
        // Esc answers "Stay" and leaves the pause menu open.
        game.world.Input().Tap(Engine::Key::Escape);
        game.Step();
        // Still stopped, because Esc closed the question and not the menu under it; Resume then
        // starts the clock.
        EXPECT_EQ(game.world.Time().timeScale, 0);
        Press(game, "Resume");
        EXPECT_EQ(game.world.Time().timeScale, 1);
    }
    Press(game, "||");
    Press(game, "Quit");
    Press(game, "Leave");
    EXPECT_TRUE(game.world.App().QuitRequested());
    // Quit only sets a request here and the world runs on, so the menu is still open for the
    // second way out.
    Press(game, "Garage");
    Press(game, "Leave");
    ASSERT_TRUE(StepUntil(game, [&] { return game.Scene() == "Garage"; }));
    // The drive was left with its clock at 0; if that carried over, the garage would stand still.
    EXPECT_EQ(game.world.Time().timeScale, 1);
}

TEST_F(DayScene, ThePauseMenuLeavesAtOnceWhenNoLevelIsRunning) {
    Open();
    // The test means something only before the level has started, since from then on leaving asks
    // first.
    ASSERT_NE(controller->State(), Zelqor::GameState::Started) << "still boarding";
    Press(game, "||");
    EXPECT_FALSE(ButtonNamed(game.world, "Settings").interactable) << "no settings headless";
    Press(game, "Title");
    // No Leave is pressed in between: the title must load from the one press.
    ASSERT_TRUE(StepUntil(game, [&] { return game.Scene() == "Title"; }));
}

// The finish panel says what the finish earned, and the earnings fly into the wallet while the
// game stands under the panel, the wallet's label counting up to the new balance.
TEST_F(DayScene, TheFinishPanelCountsTheEarnedCoinsIntoTheWalletAndTellsTheTimeLeft) {
    Open();
    ASSERT_TRUE(StepUntil(
        game, [&] { return controller->State() == Zelqor::GameState::Started; }, 600));
    auto* wallet = Zelqor::Economy::CoinController::Instance();
    ASSERT_NE(wallet, nullptr);
    // Taken before the finish, which pays into the wallet at once.
    const int before = wallet->Coins();
    const int earned = controller->selectedLevel->coins;
    const float limit =
        controller->selectedLevel->minutes * 60 + controller->selectedLevel->seconds;
    // Finish with 45% of the time left: two stars; three would have taken more than 60%.
    controller->minutes = 0;
    // All the time left goes into the seconds, even above 59: a level of 3 minutes 20 has a limit
    // of 200 s and is finished with 90 s left.
    controller->seconds = limit * 0.45f;
    controller->FinishGame();
    auto* panel = hud->finishSuccess->GetComponentInChildren<Zelqor::Hud::FinishLevel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->coinsEarnedText->text, "+" + Zelqor::Economy::FormatCoins(earned));
    EXPECT_EQ(panel->timeLeftText->text,
              "Time left " + Zelqor::Hud::FinishLevel::ClockText(limit * 0.45f));
    // With two stars won, the hint names only the third.
    EXPECT_EQ(panel->starHintsText->text,
              "3 stars: more than " + Zelqor::Hud::FinishLevel::ClockText(limit * 0.6f) + " left");
    EXPECT_EQ(wallet->Coins(), before + earned) << "paid at once";

    game.Step(2);
    // Game time stands still from here on, so the coins and the label have to move by a clock that
    // does not follow timeScale.
    ASSERT_EQ(game.world.Time().timeScale, 0) << "the panel stops the game";
    auto* audio = wallet->audioSource.Get();
    ASSERT_NE(audio, nullptr);
    // The balance is already the new one, while the label still shows the old and catches up as
    // the coins arrive.
    EXPECT_EQ(wallet->coinsText->text, Zelqor::Economy::FormatCoins(before)) << "counts from here";
    // Compared as a difference, since the source may have played before.
    const int plays = audio->PlayCount();
    std::string midway;
    for (int i = 0; i < 150; ++i) {
        game.Step();
        // A look at the label a third of the way through: it must have left the old balance and
        // not yet reached the new one, which a label that jumped would fail.
        if (i == 50)
            midway = wallet->coinsText->text;
    }
    EXPECT_GT(audio->PlayCount(), plays) << "the coins ring as they fly";
    EXPECT_NE(midway, Zelqor::Economy::FormatCoins(before));
    EXPECT_NE(midway, Zelqor::Economy::FormatCoins(before + earned));
    EXPECT_EQ(wallet->coinsText->text, Zelqor::Economy::FormatCoins(before + earned));
}

TEST(FinishLevelTexts, StarHintsNameTheTimeEachStarNotWonTakes) {
    using Zelqor::Hud::FinishLevel;
    // Parts of a second are dropped: 108.7 s is 60 + 48, so 1:48. Time below zero shows as 0:00.
    EXPECT_EQ(FinishLevel::ClockText(108.7f), "1:48");
    EXPECT_EQ(FinishLevel::ClockText(-3), "0:00");
    EXPECT_EQ(FinishLevel::StarHints(3, 120), "");
    // Two stars take more than 40% of the limit and three more than 60%: of 120 s that is 48 s and
    // 72 s, shown as 0:48 and 1:12.
    EXPECT_EQ(FinishLevel::StarHints(1, 120),
              "2 stars: more than 0:48 left\n3 stars: more than 1:12 left");
    EXPECT_EQ(
        FinishLevel::StarHints(0, 120),
        "1 star: more than 0:00 left\n2 stars: more than 0:48 left\n3 stars: more than 1:12 left");
}

// The level clock warns in its last ten seconds; the trip clock starts again with a retry.
TEST_F(DayScene, TheClockTurnsRedInItsLastTenSecondsAndTheTripClockStartsAgainWithTheLevel) {
    Open();
    ASSERT_TRUE(StepUntil(
        game, [&] { return controller->State() == Zelqor::GameState::Started; }, 600));
    // Read before the time is changed, to compare with once the warning is over.
    const Engine::Color normal = hud->timerText->color;
    controller->minutes = 0;
    // Under ten seconds with room to spare, so the frame that follows still falls in the warning.
    controller->seconds = 9.5f;
    game.Step();
    EXPECT_EQ(hud->timerText->color, hud->lastSecondsColor);
    // The seconds stay at about nine, so only the minutes can turn the warning off.
    controller->minutes = 1;
    game.Step();
    EXPECT_EQ(hud->timerText->color, normal) << "a minute and nine seconds is not the end";

    auto* trip = game.world.FindOfType<Zelqor::Routes::Timer>();
    ASSERT_NE(trip, nullptr);
    // Enough frames for the trip clock to pass its first full second; otherwise the restart could
    // not be told from a clock that had never moved.
    game.Step(100);
    const std::string before = trip->timerLabel->text;
    // The first seven characters are the minutes and seconds, as in 00 : 00. The rest is left out,
    // because it may already have moved on in the one frame after the restart.
    EXPECT_NE(before.substr(0, 7), "00 : 00") << "seconds on the road";
    controller->RestartGame();
    game.Step();
    EXPECT_EQ(trip->timerLabel->text.substr(0, 7), "00 : 00") << "was " << before;
}
