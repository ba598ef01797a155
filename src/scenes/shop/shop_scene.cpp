/*
 * Lays out the shop screen: the camera, a canvas with the menu's components and the wallet, and a
 * panel with two offers and the way back. Each button's action is bound to a component, so that
 * component is added before its button. The wallet is built before the offers and gets its coins'
 * starting point once the video button exists. The garage coins have a counter of their own, which
 * GarageCoinTrade joins to the second offer's text and button.
 */
#include "scenes/shop/shop_scene.h"

#include "ads/main_utility_ads.h"
#include "ads/t_money.h"
#include "economy/coin_controller.h"
#include "menus/main_menu.h"
#include "menus/main_utility.h"
#include "menus/menu_camera.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_track.h"
#include "platform/prefs/plain_keys.h"
#include "platform/render/camera.h"
#include "scenes/kit/build/target_action.h"
#include "scenes/kit/ui/ui_kit.h"
#include "scenes/shop/garage_coin_trade.h"

using Zelqor::Menus::MainMenu;
using Zelqor::Menus::MainUtility;
using Zelqor::Menus::MenuCamera;

namespace Zelqor::Scenes {

using Engine::SceneObject;
using Engine::UI::TextAnchor;

namespace {

// The balance; coins fly to it from source.
Economy::CoinController& Wallet(Engine::World& world, SceneObject& canvas) {
    // Anchored to the canvas's top right corner, 20 in from both edges.
    SceneObject& wallet = Kit::Panel(world, canvas, "Wallet", {250, 64}, {1, 1}, {-20, -20});
    SceneObject& icon = Kit::Element(world, wallet, "Coin", {44, 44}, {0, 0.5f}, {12, 0});
    Kit::Picture(icon, Kit::Palette::kGold, "coin");
    SceneObject& label = Kit::Element(world, wallet, "Coins", {180, 64}, {1, 0.5f}, {-12, 0});
    // Leaves here with its target, sound and coin set but without animateFrom, which
    // BuildShopScene fills in when there is a button to fly from.
    auto& coins = wallet.AddComponent<Economy::CoinController>();
    coins.coinsText = &Kit::Label(world, label, "", 30, TextAnchor::MiddleRight);
    coins.animateTo = icon.GetComponent<Engine::UI::RectTransform>();
    coins.audioSource = &wallet.AddComponent<Engine::AudioSource>();
    coins.coinClip = Engine::AudioClip::Create("coin");
    // A layer as large as the canvas, because the coins travel between the panel and the wallet
    // and belong to neither.
    SceneObject& flights = Kit::Fill(world, canvas, "Coin flights");
    coins.animationContainer = flights.GetComponent<Engine::UI::RectTransform>();
    SceneObject& coin = Kit::Element(world, flights, "Flying coin", {44, 44}, {0.5f, 0.5f}, {0, 0});
    Kit::Picture(coin, Kit::Palette::kGold, "coin");
    // Hidden because it serves as the pattern for the flying coins and is not one itself.
    coin.SetActive(false);
    coins.coinTemplate = coin.GetComponent<Engine::UI::RectTransform>();
    return coins;
}

// One offer of the shop: a line saying what it gives, and its button.
Engine::UI::Button& Offer(Engine::World& world, SceneObject& panel, const char* name, float y,
                          const std::string& says, const std::string& caption, Engine::Color color,
                          std::function<void()> action) {
    // The widths use the row up exactly: 20 + 360 + 240 + 20 = 640. A wider text or button needs a
    // wider row.
    SceneObject& row = Kit::Element(world, panel, name, {640, 70}, {0.5f, 1}, {0, y});
    SceneObject& line = Kit::Element(world, row, "Says", {360, 70}, {0, 0.5f}, {20, 0});
    Kit::Label(world, line, says, 22, TextAnchor::MiddleLeft);
    // The caller gets the button, and through its object's parent the row with the "Says" line;
    // BuildShopScene depends on that nesting.
    return Kit::Button(world, row, caption, {240, 60}, {1, 0.5f}, {-20, 0}, color,
                       std::move(action), 20);
}

}  // namespace

void BuildShopScene(Engine::World& world, const SceneContext&) {
    world.Build([&] {
        SceneObject& camera = world.CreateObject("Menu camera");
        camera.AddComponent<Engine::Camera>().backgroundColor =
            Engine::Color::FromBytes(36, 42, 56);
        camera.AddComponent<MenuCamera>();
        camera.AddComponent<Engine::MusicTrack>();

        SceneObject& canvas = Kit::Canvas(world, "Shop screen");
        auto& menu = canvas.AddComponent<MainMenu>();
        auto& utility = canvas.AddComponent<MainUtility>();
        utility.ads = Zelqor::Ads::MainUtilityAds::Actions();
        Economy::CoinController& wallet = Wallet(world, canvas);

        SceneObject& panel = Kit::Panel(world, canvas, "Shop", {700, 400}, {0.5f, 0.5f}, {0, 0},
                                        Engine::Color::FromBytes(24, 28, 38));
        SceneObject& title = Kit::Element(world, panel, "Title", {600, 60}, {0.5f, 1}, {0, -16});
        Kit::Label(world, title, "SHOP: EARN COINS", 38);

        // The amount is plain text; nothing in this builder sets the reward, so a change of the
        // reward needs a change here.
        auto& watch = Offer(world, panel, "Video", -100, "Watch a video: +200 $", "Watch a video",
                            Kit::Palette::kAction,
                            On(utility, [](MainUtility& u) { u.ShowRewardedVideo(); }));
        // The one starting point that this scene gives the wallet's flights.
        wallet.animateFrom = watch.Object().GetComponent<Engine::UI::RectTransform>();

        auto& money = world.CreateObject("Garage money").AddComponent<Zelqor::Ads::T_Money>();
        // The key decides which stored total is traded; it comes from the shared list of names so
        // that the spelling cannot drift.
        money.totalMoneyKey = Engine::PlainKeys::kGarageCoins.name;
        money.Object().AddComponent<Engine::AudioSource>();
        money.buyClip = Engine::AudioClip::Create("coin");
        money.errorClip = Engine::AudioClip::Create("beep");
        // Added before its offer because the button's action refers to it; the button and the text
        // are filled in afterwards.
        auto& trade = panel.AddComponent<GarageCoinTrade>();
        trade.counter = &money;
        // The line is left empty, as GarageCoinTrade::OnFrame writes the total into it. The 200 in
        // the caption repeats kLot by hand, so the two must be changed together. At -190 the row
        // lies 90 below the first, which leaves a gap of 20 between rows 70 high.
        trade.tradeButton =
            &Offer(world, panel, "Garage coins", -190, "", "Trade 200 for 200 $", Kit::Palette::kGo,
                   On(trade, [](GarageCoinTrade& t) { t.Trade(); }));
        // Climbs from the button to its row and down to the text that Offer made. Renaming "Says"
        // or putting the button deeper in the row breaks this path.
        trade.totalText = trade.tradeButton->Object()
                              .Parent()
                              ->FindChild("Says")
                              ->GetComponentInChildren<Engine::UI::Text>();

        SceneObject& loading = Kit::Fill(world, canvas, "Loading");
        Kit::Picture(loading, Engine::Color::FromBytes(16, 20, 28), "");
        Kit::Label(world, loading, "Back to the garage...", 36);
        // Built in advance and hidden; the menu holds it as its loading screen for the way to the
        // garage.
        loading.SetActive(false);
        menu.Loading = &loading;
        Kit::Button(world, panel, "Back to the garage", {320, 66}, {0.5f, 0}, {0, 28},
                    Kit::Palette::kQuiet, On(menu, [](MainMenu& m) { m.LoadLevel(kGarageScene); }));
    });
}

}  // namespace Zelqor::Scenes
