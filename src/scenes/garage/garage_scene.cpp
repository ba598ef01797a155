#include "scenes/garage/garage_scene.h"

#include <cmath>
#include <sstream>

#include "ads/ad_manager.h"
#include "ads/main_utility_ads.h"
#include "ads/menu_banner.h"
#include "autopilot/menu_pilot.h"
#include "economy/coin_controller.h"
#include "economy/vehicle_select.h"
#include "menus/loading_bar.h"
#include "menus/main_utility.h"
#include "menus/menu_camera.h"
#include "menus/parallax.h"
#include "menus/rotator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_track.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/ui/key_shortcut.h"
#include "scenes/garage/customise_panel.h"
#include "scenes/garage/garage_labels.h"
#include "scenes/kit/build/shapes.h"
#include "scenes/kit/build/target_action.h"
#include "scenes/kit/ui/ui_kit.h"
#include "scenes/kit/vehicles/vehicle_templates.h"

using Zelqor::Ads::AdManager;
using Zelqor::Ads::MainUtilityAds;
using Zelqor::Ads::MenuBanner;
using Zelqor::Economy::VehicleSelect;
using Zelqor::Menus::LoadingBar;
using Zelqor::Menus::MainUtility;
using Zelqor::Menus::MenuCamera;
using Zelqor::Menus::Parallax;
using Zelqor::Menus::Rotator;

namespace Zelqor::Scenes {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Kit::Palette::kAction;
using Kit::Palette::kGo;
using Kit::Palette::kQuiet;
using Kit::Palette::kShade;
using Kit::Palette::kStop;

namespace {

std::string Facts(const VehicleData& v) {
    std::ostringstream text;
    text.precision(3);
    text << v.size.z << " m long, " << std::lround(v.mass / 1000) << " t, top speed "
         << std::lround(v.topSpeed) << " km/h, tank " << std::lround(v.fuelCapacity);
    return text.str();
}

struct Showroom {
    SceneObject* point = nullptr;
};

// The turntable fills the middle of the picture, close to the camera: its rim is round only with
// many more facets than a small round shape needs.
Engine::Mesh TurntableMesh() {
    Engine::Mesh mesh = Engine::Mesh::Cylinder(9, 0.3f);
    mesh.segments = 96;
    return mesh;
}

Showroom BuildShowroom(Engine::World& world) {
    SceneObject& sun = world.CreateObject("Sun");
    sun.transform.SetRotation(Engine::Quat::Euler(55, 20, 0));
    auto& light = sun.AddComponent<Engine::DirectionalLight>();
    light.ambientColor = {0.5f, 0.5f, 0.56f, 1};

    Shape(world, "Floor", nullptr, Engine::Mesh::Box({60, 0.2f, 60}), {0, -0.1f, 0},
          Engine::Material::Create("Floor", Engine::Color::FromBytes(74, 78, 86)));
    Shape(world, "Back wall", nullptr, Engine::Mesh::Box({60, 14, 0.5f}), {0, 7, 16},
          Engine::Material::Create("Wall", Engine::Color::FromBytes(196, 200, 206)));
    for (float x : {-16.0f, -8.0f, 0.0f, 8.0f, 16.0f}) {
        Shape(world, "Lamp", nullptr, Engine::Mesh::Box({4, 0.2f, 0.8f}), {x, 9, 4},
              Glowing("Lamp", Engine::Color::FromBytes(255, 248, 225)));
    }
    SceneObject& turntable =
        Shape(world, "Turntable", nullptr, TurntableMesh(), {0, 0.15f, 0},
              Engine::Material::Create("Turntable", Engine::Color::FromBytes(120, 126, 138)));
    auto& spin = turntable.AddComponent<Rotator>();
    spin.dir = {0, 1, 0};
    spin.speed = 15;
    Shape(world, "Stripe", &turntable, Engine::Mesh::Box({17.6f, 0.02f, 0.5f}), {0, 0.16f, 0},
          Engine::Material::Create("Stripe", Engine::Color::FromBytes(255, 200, 40)));
    Showroom room;
    room.point = &Placed(world, "Display point", nullptr, {0, 0.3f, 0}, 35);

    SceneObject& camera = world.CreateObject("Garage camera");
    camera.transform.SetPositionAndRotation({-12, 5.5f, -15}, Engine::Quat::Euler(14, 38, 0));
    auto& view = camera.AddComponent<Engine::Camera>();
    view.fieldOfView = 48;
    view.backgroundColor = Engine::Color::FromBytes(150, 190, 230);
    // The menu scenes' camera: it leaves by itself here, where the garage camera shows.
    SceneObject& menuCamera = world.CreateObject("Menu camera");
    menuCamera.AddComponent<Engine::Camera>().depth = -1;
    menuCamera.AddComponent<MenuCamera>();
    menuCamera.AddComponent<Engine::MusicTrack>();
    return room;
}

// Clouds drifting across a strip of sky: tiles sharing one scrolling material.
// A row of clouds drifting over the sky strip. The tiles share one material whose picture
// scrolls, so they abut with no gap: the cloud a tile's right edge cuts off goes on at the next
// tile's left edge, and the row reads as one. Faint, so that the title over them stays legible.
void Sky(Engine::World& world, SceneObject& canvas) {
    constexpr int kTiles = 6;
    constexpr float kTileWidth = 1280.0f / kTiles;
    SceneObject& sky = Kit::Element(world, canvas, "Sky", {1280, 120}, {0.5f, 1}, {0, 0});
    Kit::Picture(sky, Engine::Color::FromBytes(120, 170, 225, 200), "");
    auto clouds = Engine::Material::Create("Clouds", Engine::Color{1, 1, 1, 0.35f});
    for (int i = 0; i < kTiles; ++i) {
        SceneObject& tile = Kit::Element(world, sky, "Cloud", {kTileWidth, 80}, {0, 0.5f},
                                         {kTileWidth * static_cast<float>(i), 6});
        Kit::Picture(tile, Engine::Color::White(), "circle").material = clouds;
        if (i == 0)
            tile.AddComponent<Parallax>().speed = 0.04f;
    }
}

SceneObject& Modal(Engine::World& world, SceneObject& canvas, const std::string& name,
                   const std::string& message, Vec2 size = {560, 300}) {
    SceneObject& dim = Kit::Fill(world, canvas, name);
    Kit::Picture(dim, Kit::Palette::kDim, "");
    // Opaque: the garage behind must not show through what the dialog says.
    SceneObject& box = Kit::Panel(world, dim, "Box", size, {0.5f, 0.5f}, {0, 0},
                                  Engine::Color::FromBytes(24, 28, 38));
    SceneObject& text =
        Kit::Element(world, box, "Message", {size.x - 40, size.y - 120}, {0.5f, 1}, {0, -20});
    Kit::Label(world, text, message, 28);
    return box;
}

// A modal dialog's way out, on its button and on Esc.
void DismissButton(Engine::World& world, SceneObject& box, const char* label, float x) {
    const Ref<SceneObject> dialog(*box.Parent());
    Kit::Button(
        world, box, label, {230, 60}, {0.5f, 0}, {x, 24}, kQuiet,
        [dialog] { dialog->SetActive(false); }, 22)
        .Object()
        .AddComponent<Engine::UI::KeyShortcut>()
        .key = Engine::Key::Escape;
}

// The vehicles on the turntable, each spinning at the display point in turn.
VehicleSelect& Turntable(Engine::World& world, SceneObject& canvas, const GameData& data,
                         const Showroom& room) {
    auto& garage = canvas.AddComponent<VehicleSelect>();
    garage.point = room.point;
    for (const VehicleData& v : data.vehicles) {
        SceneObject& model = BuildDisplayModel(world, v);
        TellLook(model, static_cast<int>(garage.vehicles.size()), data.vehicles);
        auto& spin = model.AddComponent<Rotator>();
        spin.dir = {0, 1, 0};
        spin.speed = 15;
        garage.vehicles.emplace_back(model);
        garage.Values.push_back(v.price);
    }
    garage.levelName = kDayScene;
    return garage;
}

// The main menu: name, wallet, the way to the shop, leaving. Browsing hides it while a vehicle that
// is not owned shows.
SceneObject& MainMenu(Engine::World& world, SceneObject& canvas, VehicleSelect& garage) {
    SceneObject& mainMenu = Kit::Fill(world, canvas, "Main menu");
    garage.mainMenu = &mainMenu;
    SceneObject& title = Kit::Element(world, mainMenu, "Title", {400, 70}, {0.5f, 1}, {0, -24});
    Kit::Label(world, title, "GARAGE", 52);
    return mainMenu;
}

// The coin balance, and the coins that fly to it from the price when it changes.
Zelqor::Economy::CoinController& Wallet(Engine::World& world, SceneObject& canvas,
                                        SceneObject& mainMenu) {
    SceneObject& wallet = Kit::Panel(world, mainMenu, "Wallet", {250, 64}, {1, 1}, {-20, -20});
    SceneObject& coinIcon = Kit::Element(world, wallet, "Coin", {44, 44}, {0, 0.5f}, {12, 0});
    Kit::Picture(coinIcon, Kit::Palette::kGold, "coin");
    SceneObject& coinsLabel = Kit::Element(world, wallet, "Coins", {180, 64}, {1, 0.5f}, {-12, 0});
    auto& coins = wallet.AddComponent<Zelqor::Economy::CoinController>();
    coins.coinsText = &Kit::Label(world, coinsLabel, "", 30, Engine::UI::TextAnchor::MiddleRight);
    coins.animateTo = coinIcon.GetComponent<Engine::UI::RectTransform>();
    coins.audioSource = &wallet.AddComponent<Engine::AudioSource>();
    coins.coinClip = Engine::AudioClip::Create("coin");
    SceneObject& flights = Kit::Fill(world, canvas, "Coin flights");
    coins.animationContainer = flights.GetComponent<Engine::UI::RectTransform>();
    SceneObject& coinTemplate =
        Kit::Element(world, flights, "Flying coin", {44, 44}, {0.5f, 0.5f}, {0, 0});
    Kit::Picture(coinTemplate, Kit::Palette::kGold, "coin");
    coinTemplate.SetActive(false);
    coins.coinTemplate = coinTemplate.GetComponent<Engine::UI::RectTransform>();
    return coins;
}

// The scene utility with its first-run defaults, and the way to the shop, where coins are
// earned.
MainUtility& SceneUtility(Engine::World& world, SceneObject& canvas, SceneObject& mainMenu,
                          VehicleSelect& garage) {
    auto& utility = canvas.AddComponent<MainUtility>();
    utility.ads = MainUtilityAds::Actions();
    Kit::Button(world, mainMenu, "Shop: earn coins", {250, 56}, {1, 1}, {-20, -96}, kAction,
                On(garage, [](VehicleSelect& g) { g.buyFromShop(); }), 20);
    return utility;
}

// The arrows that turn to the previous and next vehicle; returns the next one.
Engine::UI::Button& BrowseButtons(Engine::World& world, SceneObject& canvas,
                                  VehicleSelect& garage) {
    SceneObject& select = Kit::Fill(world, canvas, "Select buttons");
    garage.selectButtons = &select;
    Kit::Button(world, select, "<", {90, 120}, {0, 0.5f}, {30, 0}, kShade,
                On(garage, [](VehicleSelect& g) { g.PrevCar(); }), 56)
        .Object()
        .AddComponent<Engine::UI::KeyShortcut>()
        .key = Engine::Key::Left;
    auto& next = Kit::Button(world, select, ">", {90, 120}, {1, 0.5f}, {-30, 0}, kShade,
                             On(garage, [](VehicleSelect& g) { g.NextCar(); }), 56);
    next.Object().AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::Right;
    return next;
}

// The shown vehicle's name, facts and price; bought coins fly from the price.
void NamePlate(Engine::World& world, SceneObject& canvas, const GameData& data,
               VehicleSelect& garage, Zelqor::Economy::CoinController& coins) {
    SceneObject& plate = Kit::Panel(world, canvas, "Name plate", {560, 100}, {0.5f, 0}, {0, 150});
    auto& details = plate.AddComponent<VehicleDetails>();
    details.garage = &garage;
    for (const VehicleData& v : data.vehicles) {
        details.names.push_back(v.name);
        details.facts.push_back(Facts(v));
    }
    SceneObject& name = Kit::Element(world, plate, "Name", {540, 50}, {0.5f, 1}, {0, -6});
    details.nameText = &Kit::Label(world, name, "", 34);
    SceneObject& facts = Kit::Element(world, plate, "Facts", {540, 36}, {0.5f, 0}, {0, 8});
    details.factsText = &Kit::Label(world, facts, "", 19, Engine::UI::TextAnchor::MiddleCenter,
                                    Engine::Color::FromBytes(210, 215, 225));
    SceneObject& price = Kit::Element(world, plate, "Price", {150, 40}, {1, 1}, {-10, -8});
    garage.vehiclePriceText =
        &Kit::Label(world, price, "", 24, Engine::UI::TextAnchor::MiddleRight, Kit::Palette::kGold);
    coins.animateFrom = price.GetComponent<Engine::UI::RectTransform>();
}

// Buying asks first, naming the vehicle and its price; returns the dialog and its question.
SceneObject& BuyQuestion(Engine::World& world, SceneObject& canvas, VehicleSelect& garage,
                         Engine::UI::Text*& question) {
    SceneObject& box = Modal(world, canvas, "Buy this vehicle", "", {560, 260});
    question = box.GetComponentInChildren<Engine::UI::Text>();
    const Ref<SceneObject> dialog(*box.Parent());
    Kit::Button(
        world, box, "Buy it", {230, 60}, {0.5f, 0}, {-130, 24}, kGo,
        [g = Ref<VehicleSelect>(garage), dialog] {
            dialog->SetActive(false);
            if (VehicleSelect* s = g.Get())
                s->BuyCar();
        },
        22);
    DismissButton(world, box, "Cancel", 130.0f);
    dialog->SetActive(false);
    return *dialog;
}

// The one free vehicle: an opt-in offer that says what it gives, paid by a rewarded ad.
SceneObject& FreeOffer(Engine::World& world, SceneObject& canvas, VehicleSelect& garage) {
    SceneObject& box =
        Modal(world, canvas, "Free vehicle offer",
              "Watch a short ad and this vehicle is yours.\nOne free vehicle only.", {600, 280});
    const Ref<SceneObject> dialog(*box.Parent());
    Kit::Button(
        world, box, "Watch the ad", {250, 60}, {0.5f, 0}, {-140, 24}, kGo,
        [g = Ref<VehicleSelect>(garage), dialog] {
            dialog->SetActive(false);
            AdManager* ads = AdManager::instance.Get();
            if (!ads)
                return;
            ads->ShowRewardedInterstitialAd([g] {
                if (VehicleSelect* shown = g.Get()) {
                    shown->FreeCar();
                    shown->FreeCarOpen();
                }
            });
        },
        22);
    DismissButton(world, box, "No, thanks", 140.0f);
    dialog->SetActive(false);
    return *dialog;
}

// A vehicle not owned yet: locked, with its price to pay (asked first) or the free offer.
void BuyControls(Engine::World& world, SceneObject& canvas, VehicleSelect& garage,
                 const GameData& data) {
    SceneObject& lock = Kit::Panel(world, canvas, "Lock", {200, 60}, {0.5f, 0.5f}, {0, 120},
                                   Engine::Color{0.6f, 0.1f, 0.1f, 0.85f});
    Kit::Label(world, lock, "LOCKED", 32);
    garage.Lock = &lock;
    Engine::UI::Text* question = nullptr;
    SceneObject& ask = BuyQuestion(world, canvas, garage, question);
    std::vector<std::string> names;
    for (const VehicleData& v : data.vehicles)
        names.push_back(v.name);
    garage.Buy = &Kit::Button(
                      world, canvas, "Buy", {260, 72}, {0.5f, 0}, {0, 40}, kGo,
                      [g = Ref<VehicleSelect>(garage), a = Ref<SceneObject>(ask),
                       q = Ref<Engine::UI::Text>(question), names] {
                          VehicleSelect* s = g.Get();
                          if (!s || s->ID < 0 || s->ID >= static_cast<int>(names.size()) ||
                              s->ID >= static_cast<int>(s->Values.size()))
                              return;
                          if (q)
                              q->text = "Buy the " + names[s->ID] + " for " +
                                        Zelqor::Economy::FormatCoins(s->Values[s->ID]) + "?";
                          a->SetActive(true);
                      },
                      32)
                      .Object();
    SceneObject& offer = FreeOffer(world, canvas, garage);
    garage.Free = &Kit::Button(
                       world, canvas, "Free offer", {200, 56}, {0.5f, 0}, {-300, 48}, kAction,
                       [o = Ref<SceneObject>(offer)] { o->SetActive(true); }, 22)
                       .Object();
    garage.Lock->SetActive(false);
    garage.Buy->SetActive(false);
    garage.Free->SetActive(false);
}

// The way into the customise panel and back out to the main menu and the arrows.
void CustomiseButtons(Engine::World& world, VehicleSelect& garage, SceneObject& owned,
                      SceneObject& customisePanel, SceneObject& mainMenu) {
    const Ref<SceneObject> ownedRef(owned), panelRef(customisePanel), menuRef(mainMenu),
        selectRef(*garage.selectButtons);
    Kit::Button(
        world, owned, "Customise", {200, 56}, {0.5f, 0}, {-300, 48}, kQuiet,
        [g = Ref<VehicleSelect>(garage), ownedRef, panelRef, menuRef] {
            VehicleSelect* s = g.Get();
            if (!s)
                return;
            s->OpenCustomizeMenu();
            // Only an owned vehicle opens it: the main menu is off then.
            if (menuRef && !menuRef->ActiveSelf()) {
                ownedRef->SetActive(false);
                panelRef->SetActive(true);
            }
        },
        22)
        .Object()
        .AddComponent<Engine::UI::KeyShortcut>()
        .key = Engine::Key::C;
    Kit::Button(world, customisePanel, "Back", {200, 52}, {0.5f, 0}, {0, 14}, kAction,
                [ownedRef, panelRef, menuRef, selectRef] {
                    panelRef->SetActive(false);
                    ownedRef->SetActive(true);
                    menuRef->SetActive(true);
                    selectRef->SetActive(true);
                });
}

// An owned vehicle: drive it, or open the customise menu and come back. Returns the drive
// button; the scene adds the loading screen it shows.
Engine::UI::Button& CustomizeMenu(Engine::World& world, SceneObject& canvas, VehicleSelect& garage,
                                  const GameData& data, SceneObject& mainMenu) {
    SceneObject& customize = Kit::Fill(world, canvas, "Customize menu");
    garage.customizeMenu = &customize;
    SceneObject& owned = Kit::Fill(world, customize, "Owned controls");
    // Along the bottom, under the bus on the turntable.
    SceneObject& customisePanel = Kit::Panel(world, customize, "Customise", {1260, 300}, {0.5f, 0},
                                             {0, 10}, Engine::Color::FromBytes(24, 28, 38));
    auto& menu = CustomiseContents(world, customisePanel, garage, LiveryPalette(data.vehicles),
                                   static_cast<int>(data.vehicles.size()));
    SceneObject& shortfall = Modal(world, customize, "Not enough coins for the part",
                                   "Not enough coins for this part.\nThe shop has more.");
    Kit::Button(world, shortfall, "Visit the shop", {230, 60}, {0.5f, 0}, {-130, 24}, kGo,
                On(garage, [](VehicleSelect& g) { g.buyFromShop(); }), 22);
    DismissButton(world, shortfall, "Close", 130);
    menu.shortfall = shortfall.Parent();
    menu.shortfall->SetActive(false);
    customisePanel.SetActive(false);
    auto& drive = Kit::Button(world, owned, "Drive", {260, 72}, {0.5f, 0}, {0, 40}, kGo,
                              On(garage, [](VehicleSelect& g) { g.SelectCar(); }), 34);
    drive.Object().AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::Return;
    CustomiseButtons(world, garage, owned, customisePanel, mainMenu);
    customize.SetActive(false);
    return drive;
}

// Too few coins for the shown vehicle: the way to the shop.
void ShopPanel(Engine::World& world, SceneObject& canvas, VehicleSelect& garage) {
    SceneObject& shop = Modal(world, canvas, "Not enough coins",
                              "Not enough coins for this one.\nThe shop has more.");
    Kit::Button(world, shop, "Visit the shop", {230, 60}, {0.5f, 0}, {-130, 24}, kGo,
                On(garage, [](VehicleSelect& g) { g.buyFromShop(); }), 22);
    Kit::Button(
        world, shop, "Close", {230, 60}, {0.5f, 0}, {130, 24}, kQuiet,
        [s = Ref<SceneObject>(*shop.Parent())] { s->SetActive(false); }, 22);
    garage.Shop = shop.Parent();
    garage.Shop->SetActive(false);
}

// The exit menu, and the main menu's button that opens and closes it.
void ExitMenu(Engine::World& world, SceneObject& canvas, SceneObject& mainMenu,
              MainUtility& utility) {
    SceneObject& exit = Modal(world, canvas, "Exit menu", "Leave the game?", {480, 240});
    Kit::Button(world, exit, "Leave", {190, 60}, {0.5f, 0}, {-110, 24}, kStop,
                On(utility, [](MainUtility& u) { u.Exit(); }), 22);
    Kit::Button(
        world, exit, "Stay", {190, 60}, {0.5f, 0}, {110, 24}, kQuiet,
        [e = Ref<SceneObject>(*exit.Parent())] { e->SetActive(false); }, 22);
    utility.exitMenu = exit.Parent();
    utility.exitMenu->SetActive(false);
    Kit::Button(
        world, mainMenu, "Quit", {150, 56}, {0, 1}, {180, -20}, kQuiet,
        [u = Ref<MainUtility>(utility), e = Ref<SceneObject>(*exit.Parent())] {
            if (MainUtility* m = u.Get())
                m->ToggleObject(e.Get());
        },
        22);
}

// The screen shown while another scene loads (the title, the shop).
void LoadingScreen(Engine::World& world, SceneObject& canvas, VehicleSelect& garage,
                   MainUtility& utility) {
    SceneObject& loading = Kit::Fill(world, canvas, "Loading");
    Kit::Picture(loading, Engine::Color::FromBytes(16, 20, 28), "");
    Kit::Label(world, loading, "Loading...", 40);
    garage.Loading = &loading;
    utility.Loading = &loading;
    loading.SetActive(false);
}

// The way into town: the game's loading screen loads the driving scene and shows its progress
// as a bar and a percentage; the drive button shows it.
SceneObject& DriveLoadingScreen(Engine::World& world, SceneObject& canvas) {
    SceneObject& loading = Kit::Fill(world, canvas, "Drive loading");
    Kit::Picture(loading, Engine::Color::FromBytes(16, 20, 28), "");
    SceneObject& title = Kit::Element(world, loading, "Title", {600, 80}, {0.5f, 0.5f}, {0, 80});
    Kit::Label(world, title, "Driving into town...", 40);
    auto& bar = loading.AddComponent<LoadingBar>();
    bar.level = world.Scenes().IndexOf(kDayScene).value_or(0);
    Engine::UI::Image& progress = Kit::Gauge(world, loading, "Progress", {600, 30}, {0.5f, 0.5f},
                                             {0, 0}, Kit::Palette::kGold);
    progress.SetFillAmount(0);
    bar.progressBar = &progress;
    SceneObject& percent =
        Kit::Element(world, loading, "Percent", {200, 50}, {0.5f, 0.5f}, {0, -50});
    bar.loadPercent = &Kit::Label(world, percent, LoadingBar::PercentText(0), 28);
    loading.SetActive(false);
    return loading;
}

}  // namespace

void BuildGarageScene(Engine::World& world, const SceneContext& context) {
    const GameData& data = *context.data;
    world.Build([&] {
        const Showroom room = BuildShowroom(world);
        SceneObject& canvas = Kit::Canvas(world, "Garage screen");
        Sky(world, canvas);
        VehicleSelect& garage = Turntable(world, canvas, data, room);

        SceneObject& mainMenu = MainMenu(world, canvas, garage);
        auto& coins = Wallet(world, canvas, mainMenu);
        MainUtility& utility = SceneUtility(world, canvas, mainMenu, garage);
        Kit::Button(world, mainMenu, "Title", {150, 56}, {0, 1}, {20, -20}, kQuiet,
                    On(utility, [](MainUtility& u) { u.LoadLevel(kTitleScene); }), 22);

        Engine::UI::Button& next = BrowseButtons(world, canvas, garage);
        NamePlate(world, canvas, data, garage, coins);
        BuyControls(world, canvas, garage, data);
        ShopPanel(world, canvas, garage);
        ExitMenu(world, canvas, mainMenu, utility);
        Engine::UI::Button& drive = CustomizeMenu(world, canvas, garage, data, mainMenu);
        // Built last: the loading screens cover everything, the dialogs and the drive button
        // included. Only an owned vehicle shows that button: its loading screen can go up at
        // once.
        LoadingScreen(world, canvas, garage, utility);
        const Ref<SceneObject> driveLoading(DriveLoadingScreen(world, canvas));
        drive.onClick.AddListener([driveLoading] { driveLoading->SetActive(true); });
        if (context.options.autopilot) {
            auto& pilot = canvas.AddComponent<Zelqor::Autopilot::GaragePilot>();
            pilot.garage = &garage;
            pilot.nextButton = next;
            pilot.driveButton = drive;
        }
        canvas.AddComponent<MenuBanner>();
    });
}

}  // namespace Zelqor::Scenes
