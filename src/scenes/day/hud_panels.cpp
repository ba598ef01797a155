// The driving scene's modal panels: the two result panels, the fuel-and-repair panel, the
// play-level panel with the trip preview, and the pause panel.
#include "economy/buy_gas_ui.h"
#include "game/game_controller.h"
#include "hud/finish_level.h"
#include "hud/meaning_colour.h"
#include "hud/ui_controller.h"
#include "map/gesture_target.h"
#include "map/pick_level_ui.h"
#include "map/trip_route_overlay.h"
#include "menus/main_menu.h"
#include "menus/sort_order_canvas.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"
#include "platform/ui/key_shortcut.h"
#include "scenes/day/hud_parts.h"
#include "scenes/kit/build/preview_gestures.h"
#include "scenes/kit/scene_options.h"
#include "scenes/kit/ui/ui_kit.h"

using Zelqor::Menus::MainMenu;
using Zelqor::Menus::SortOrderCanvas;

namespace Zelqor::Scenes::HudParts {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::UI::TextAnchor;
using Zelqor::Game::GameController;
using Zelqor::Hud::UIController;
using namespace Kit::Palette;

// Returns the inner box, not the panel it creates. Callers put their content in the box and reach
// the full-screen panel with box.Parent(), which is what the HUD or the button handlers switch on
// and off.
SceneObject& ModalPanel(Engine::World& world, SceneObject& canvas, const std::string& name,
                        Vec2 size, Vec2 offset) {
    SceneObject& panel = Kit::Fill(world, canvas, name);
    auto& own = panel.AddComponent<Engine::UI::Canvas>();
    // The panel sorts by its own order instead of its place among the canvas's children;
    // SortOrderCanvas works on this canvas to bring the panel to the front.
    own.overrideSorting = true;
    auto& raise = panel.AddComponent<SortOrderCanvas>();
    raise.canvas = own;
    SceneObject& box = Kit::Panel(world, panel, "Box", size, {0.5f, 0.5f}, offset);
    // Only the outer panel is switched off, while the box stays active in itself. One SetActive on
    // the panel therefore shows or hides everything, and the callers can go on filling the box
    // while nothing is on screen.
    panel.SetActive(false);
    return box;
}

namespace {

// The text is returned because the result panels hand it to FinishLevel as levelNumText; the other
// panels keep their fixed wording and ignore it.
Engine::UI::Text& Headline(Engine::World& world, SceneObject& box, const std::string& text) {
    SceneObject& line = Kit::Element(world, box, "Headline", {560, 70}, {0.5f, 1}, {0, -18});
    return Kit::Label(world, line, text, 40);
}

// The stars row: three dim stars, and over them the one-, two- or three-star group the HUD
// shows.
void Stars(Engine::World& world, SceneObject& box, UIController& hud) {
    // Stars are 96 wide and step by 110, so they start at 8, 118 and 228 with a gap of 14, and the
    // last one ends at 324 inside the 330 wide row. The lit stars below repeat these numbers;
    // change both together or they no longer cover the dim ones.
    SceneObject& row = Kit::Element(world, box, "Stars", {330, 110}, {0.5f, 1}, {0, -96});
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = Kit::Element(world, row, "Empty star", {96, 96}, {0, 0.5f},
                                         {8 + 110.0f * static_cast<float>(i), 0});
        Kit::Picture(star, Engine::Color{1, 1, 1, 0.18f}, "star");
        star.AddComponent<Zelqor::Hud::MeaningColour>().meaning = Zelqor::Hud::Meaning::StarUnlit;
    }
    // Pointers to the HUD's own references, so the loop below can fill them in place. The order
    // matters: the group with count stars goes to index count - 1.
    Engine::Ref<SceneObject>* groups[] = {&hud.finishSuccess1Star, &hud.finishSuccess2Star,
                                          &hud.finishSuccess3Star};
    for (int count = 1; count <= 3; ++count) {
        // Each group is complete in itself: the two-star group holds two stars of its own and does
        // not build on the one-star group, so the HUD shows one group and not a sum of them. The
        // group fills the row, which makes the star offsets mean the same as for the dim stars,
        // and it is created after them so that it lies on top.
        SceneObject& group = Kit::Fill(world, row, std::to_string(count) + " stars");
        for (int i = 0; i < count; ++i) {
            SceneObject& star = Kit::Element(world, group, "Star", {96, 96}, {0, 0.5f},
                                             {8 + 110.0f * static_cast<float>(i), 0});
            Kit::Picture(star, kGold, "star");
            star.AddComponent<Zelqor::Hud::MeaningColour>().meaning = Zelqor::Hud::Meaning::StarLit;
        }
        group.SetActive(false);
        *groups[count - 1] = &group;
    }
}

// What the finish earned, under the stars: the coins (they fly from here into the wallet), the
// time left, and what the stars not won would have taken.
void Earnings(Engine::World& world, SceneObject& box, Zelqor::Hud::FinishLevel& panel) {
    // This row and the hints are placed from the bottom edge, the stars from the top. In the 480
    // high box the buttons end at 88, the hints take 108 to 172 and this row 186 to 234, while the
    // stars reach down to 274. A taller row has 40 units to spare before it touches them.
    SceneObject& row = Kit::Element(world, box, "Earnings", {560, 48}, {0.5f, 0}, {0, 186});
    SceneObject& coin = Kit::Element(world, row, "Coin", {40, 40}, {0, 0.5f}, {40, 0});
    Kit::Picture(coin, kGold, "coin");
    panel.coinsFrom = coin.GetComponent<Engine::UI::RectTransform>();
    SceneObject& coins = Kit::Element(world, row, "Coins earned", {190, 48}, {0, 0.5f}, {90, 0});
    panel.coinsEarnedText = &Kit::Label(world, coins, "", 34, TextAnchor::MiddleLeft, kGold);
    SceneObject& left = Kit::Element(world, row, "Time left", {260, 48}, {1, 0.5f}, {-20, 0});
    panel.timeLeftText = &Kit::Label(world, left, "", 28, TextAnchor::MiddleRight);
    SceneObject& hints = Kit::Element(world, box, "Star hints", {560, 64}, {0.5f, 0}, {0, 108});
    panel.starHintsText = &Kit::Label(world, hints, "", 20, TextAnchor::MiddleCenter,
                                      Engine::Color::FromBytes(200, 206, 218));
}

// Hides every panel of a finished or failed level, as the game flow's own buttons do.
std::function<void()> CloseResults(UIController& hud) {
    // Both results are hidden whichever one is showing, so the same closure serves the success and
    // the failure panel. The pause overlay and the time-down display are separate switches on the
    // HUD and have to be cleared as well.
    return On(hud, [](UIController& h) {
        h.ShowPauseOverlay(false);
        h.ShowFinishSuccess(false);
        h.ShowFinishFailed(false);
        h.ShowTimeDown(false);
    });
}

// What FollowUps built and Results still has to wire into FinishLevel. The garage button is
// missing because nothing refers to it after it is made.
struct ResultButtons {
    Engine::UI::Button* retry = nullptr;
    Engine::UI::Text* retryCaption = nullptr;
    Engine::UI::Button* infinite = nullptr;
};

// Called once for each result panel, with the same HUD and menu. The three buttons share the
// bottom edge of a 640 wide box: retry covers 24 to 224, garage 250 to 390 and endless 396 to 616,
// so a wider garage button would soon run into the endless one.
ResultButtons FollowUps(Engine::World& world, SceneObject& box, UIController& hud, MainMenu& menu) {
    ResultButtons buttons;
    const auto close = CloseResults(hud);
    auto restart = OnGame([](GameController& c) { c.RestartGame(); });
    // The panels are hidden before the game restarts. In the other order, the hiding would also
    // take away anything the restart had just put on these displays. The endless button keeps the
    // same order.
    buttons.retry =
        &Kit::Button(world, box, "Try Again", {200, 64}, {0, 0}, {24, 24}, kWarn, [close, restart] {
            close();
            restart();
        });
    // The caption is a child that Kit::Button made, so it is looked up here to let FinishLevel
    // reach the wording as well as the button.
    buttons.retryCaption = buttons.retry->Object().GetComponentInChildren<Engine::UI::Text>();
    auto endless = OnGame([](GameController& c) { c.PlayInfiniteMode(); });
    buttons.infinite = &Kit::Button(world, box, "Endless trips", {220, 64}, {1, 0}, {-24, 24},
                                    kAction, [close, endless] {
                                        close();
                                        endless();
                                    });
    // Between the two follow-ups at the bottom, clear of the headline and the stars.
    Kit::Button(world, box, "Garage", {140, 48}, {0.5f, 0}, {0, 32}, kQuiet,
                On(menu, [](MainMenu& m) { m.LoadLevel(kGarageScene); }), 20);
    return buttons;
}

}  // namespace

// Needs out.hud to be set already. It fills the HUD's result fields and hands on the next-level
// and endless buttons of the success panel; the failure panel's buttons stay known only to its own
// FinishLevel.
void Results(Engine::World& world, SceneObject& canvas, DayHud& out) {
    UIController& hud = *out.hud;
    // One menu on the canvas serves the garage buttons of both result panels. Its loading overlay
    // is attached at the end of this method, which is early enough because the buttons use the
    // menu only when clicked.
    auto& menu = canvas.AddComponent<MainMenu>();

    // Between the wallet at the top, where its coins fly, and the dashboard at the bottom, whose
    // speed and gear still show while the panel is up.
    SceneObject& success = ModalPanel(world, canvas, "Finished", {640, 480}, {0, 30});
    auto& successPanel = success.AddComponent<Zelqor::Hud::FinishLevel>();
    successPanel.levelNumText = &Headline(world, success, "Level Completed!");
    Stars(world, success, hud);
    Earnings(world, success, successPanel);
    // Where the infinite mode's button shows, over it, the next level's waits disabled.
    out.nextLevel = &Kit::Button(world, success, "Next level", {220, 64}, {1, 0}, {-24, 24}, kGo,
                                 OnGame([](GameController& c) { c.NextLevel(); }));
    successPanel.nextLevelButton = out.nextLevel;
    // Comes after the next level's button on purpose: both have the same size and corner, and the
    // one created later lies on top.
    const ResultButtons s = FollowUps(world, success, hud, menu);
    successPanel.retryButtonText = s.retryCaption;
    successPanel.goInifinityButton = s.infinite;
    out.successInfinite = s.infinite;
    // The HUD gets the full-screen panel, not the box. The box is already active, so switching it
    // would show nothing while its parent is hidden.
    hud.finishSuccess = success.Parent();

    // The failure panel uses the same FinishLevel component but has no stars, earnings or
    // next-level button, so those fields keep their defaults here. That is also why its box can be
    // 320 high instead of 480.
    SceneObject& failed = ModalPanel(world, canvas, "Failed", {640, 320});
    auto& failedPanel = failed.AddComponent<Zelqor::Hud::FinishLevel>();
    failedPanel.levelNumText = &Headline(world, failed, "Level Failed!");
    SceneObject& why = Kit::Element(world, failed, "Reason", {560, 60}, {0.5f, 0.5f}, {0, 30});
    Kit::Label(world, why, "The time ran out.", 26, TextAnchor::MiddleCenter, kGold);
    const ResultButtons f = FollowUps(world, failed, hud, menu);
    failedPanel.retryButtonText = f.retryCaption;
    failedPanel.goInifinityButton = f.infinite;
    hud.finishFailed = failed.Parent();

    SceneObject& loading = Kit::Fill(world, canvas, "Loading");
    Kit::Picture(loading, Engine::Color::FromBytes(16, 20, 28), "");
    Kit::Label(world, loading, "Back to the garage...", 36);
    loading.SetActive(false);
    menu.Loading = &loading;
}

namespace {

// A gauge and a price for the body and for the fuel.
void ServiceGauges(Engine::World& world, SceneObject& box, Zelqor::Economy::BuyGasUI& shop) {
    struct Row {
        const char* name;
        float y;
        Engine::Color color;
    };
    // Index 0 is the body and index 1 the fuel; the assignments after the loop depend on that
    // order. The heights 60 and -30 appear again in ServiceButtons, so a row has to be moved in
    // both places. For the body, 60 puts the caption at 86, the gauge at 52 and the price at 60.
    const Row rows[] = {{"Body", 60, kGo}, {"Fuel", -30, kWarn}};
    // Both arrays start uninitialised and are filled completely by the loop before they are read.
    // Their size and the loop's limit have to follow the number of rows.
    Engine::UI::Image* gauges[2];
    Engine::UI::Text* prices[2];
    for (int i = 0; i < 2; ++i) {
        SceneObject& caption =
            Kit::Element(world, box, rows[i].name, {100, 36}, {0, 0.5f}, {24, rows[i].y + 26});
        Kit::Label(world, caption, rows[i].name, 22, TextAnchor::MiddleLeft);
        gauges[i] = &Kit::Gauge(world, box, std::string(rows[i].name) + " gauge", {240, 24},
                                {0, 0.5f}, {24, rows[i].y - 8}, rows[i].color);
        SceneObject& price =
            Kit::Element(world, box, "Price", {100, 36}, {0, 0.5f}, {280, rows[i].y});
        prices[i] = &Kit::Label(world, price, "", 22, TextAnchor::MiddleRight, kGold);
    }
    shop.damageFillImage = gauges[0];
    shop.fuelFillImage = gauges[1];
    shop.damageCoinsText = prices[0];
    shop.fuelCoinsText = prices[1];
}

// Repair and refuel, each for coins or free.
void ServiceButtons(Engine::World& world, SceneObject& box, Zelqor::Economy::BuyGasUI& shop) {
    // The box is 680 wide: the price ends at 380, exactly where the paid button begins; that one
    // ends at 510 and the free one covers 520 to 660. There is no room to widen the price or the
    // paid button without moving the others.
    shop.damageButton =
        &Kit::Button(world, box, "Repair", {130, 54}, {1, 0.5f}, {-170, 60}, kGo,
                     On(shop, [](Zelqor::Economy::BuyGasUI& s) { s.FullDamage(); }), 22);
    // The free way makes two calls on the shop, in this order, where the paid way makes one. Free
    // refuel follows the same pattern.
    shop.freeDamageButton =
        &Kit::Button(world, box, "Free repair", {140, 54}, {1, 0.5f}, {-20, 60}, kAction,
                     On(shop,
                        [](Zelqor::Economy::BuyGasUI& s) {
                            s.FreeDamage();
                            s.ArabaTamirEt();
                        }),
                     20);
    shop.fuelButton =
        &Kit::Button(world, box, "Refuel", {130, 54}, {1, 0.5f}, {-170, -30}, kGo,
                     On(shop, [](Zelqor::Economy::BuyGasUI& s) { s.FullFuel(); }), 22);
    shop.freeFuelButton =
        &Kit::Button(world, box, "Free refuel", {140, 54}, {1, 0.5f}, {-20, -30}, kAction,
                     On(shop,
                        [](Zelqor::Economy::BuyGasUI& s) {
                            s.FreeFuel();
                            s.BenziniDoldur();
                        }),
                     20);
}

// Pieces made in advance for each layer of the route. There are two layers, so the preview creates
// 192 hidden segments once, and the overlay draws from these pools.
constexpr int kTripRouteSegments = 96;

// Over the town's picture: the trip's route, bold, and its start and end stops. The line is
// the one on the picture, so its colour is only for contrast (bright on a dark casing, over
// streets, grass and roofs alike); the stops take the colours of the player's scheme that the
// start and end beacons in the town carry.
void TripRoute(Engine::World& world, SceneObject& map, const HudSetting& setting) {
    using Zelqor::Hud::Meaning;
    // The overlay sits on the picture's own object, and every segment and marker is a child
    // anchored to the picture's centre, so their offsets are all measured from the same point.
    auto& overlay = map.AddComponent<Zelqor::Map::TripRouteOverlay>();
    overlay.camera = setting.wholeTownCamera;
    overlay.picture = map.GetComponent<Engine::UI::RectTransform>();
    // The casing's segments are all created before the line's. If the two were mixed piece by
    // piece, the dark casing of one segment would cover the bright end of the segment before it.
    const struct {
        std::vector<Engine::Ref<Engine::UI::RectTransform>>* pool;
        Engine::Color color;
    } layers[] = {{&overlay.casing, Engine::Color::FromBytes(24, 28, 40)},
                  {&overlay.line, Engine::Color::FromBytes(255, 196, 40)}};
    for (const auto& layer : layers) {
        for (int i = 0; i < kTripRouteSegments; ++i) {
            SceneObject& segment =
                Kit::Element(world, map, "Route line", {10, 8}, {0.5f, 0.5f}, {0, 0});
            Kit::Picture(segment, layer.color, "");
            layer.pool->emplace_back(segment.GetComponent<Engine::UI::RectTransform>());
            segment.SetActive(false);
        }
    }
    // Each row carries the address of the overlay field it fills, which keeps caption, meaning and
    // marker together.
    const struct {
        const char* caption;
        Meaning meaning;
        Engine::Ref<Engine::UI::RectTransform>* marker;
    } stops[] = {{"START", Meaning::Done, &overlay.startMarker},
                 {"END", Meaning::Danger, &overlay.endMarker}};
    // A dot on the stop, and its name on a flag above it, so that the line's ends stay seen.
    for (const auto& stop : stops) {
        SceneObject& dot = Kit::Element(world, map, stop.caption, {18, 18}, {0.5f, 0.5f}, {0, 0});
        Kit::Picture(dot, Engine::Color::White(), "circle");
        dot.AddComponent<Zelqor::Hud::MeaningColour>().meaning = stop.meaning;
        // The flag is a child of the dot, so moving the marker moves both. At 30 above the centre
        // and 30 high it starts at 15, clear of the dot's radius of 9.
        SceneObject& flag = Kit::Element(world, dot, "Flag", {70, 30}, {0.5f, 0.5f}, {0, 30});
        Kit::Picture(flag, Engine::Color::White(), "rounded");
        // The flag needs a colour component of its own with the same meaning as the dot; the white
        // given to both pictures is only a starting colour.
        flag.AddComponent<Zelqor::Hud::MeaningColour>().meaning = stop.meaning;
        Kit::Label(world, flag, stop.caption, 17);
        *stop.marker = dot.GetComponent<Engine::UI::RectTransform>();
    }
}

// The whole town's picture with its own recognizer, on only while the preview is shown.
void PreviewMap(Engine::World& world, SceneObject& box, const HudSetting& setting,
                Zelqor::Map::PickLevelUI& preview) {
    SceneObject& map = Kit::Element(world, box, "Map", {460, 400}, {0, 0.5f}, {24, -10});
    auto& picture = map.AddComponent<Engine::UI::Image>();
    // The camera is optional. Without one the picture has no texture, but the markers, gestures
    // and buttons are still built. The texture is read once, here, so the camera must have its
    // target before the HUD is built.
    if (setting.wholeTownCamera)
        picture.renderTexture = setting.wholeTownCamera->targetTexture;
    preview.target = map.AddComponent<Zelqor::Map::GestureTarget>();
    TripRoute(world, map, setting);

    SceneObject& gestures = world.CreateObject("Preview gestures");
    // The feed sits on the preview's panel, while the recognizers live on a separate object
    // outside the canvas. That lets the recognizers start switched off, with the feed holding the
    // references it needs to reach them.
    auto& feed = preview.Object().AddComponent<PreviewGestures>();
    feed.recognizer = gestures.AddComponent<Engine::Gestures::GestureRecognizer>();
    feed.pan = gestures.AddComponent<Engine::Gestures::PanGestureRecognizer>();
    feed.preview = preview;
    feed.recognizer->SetEnabled(false);
    feed.pan->SetEnabled(false);
    gestures.SetActive(false);
}

// What the trip pays, how far it goes and how long it may take.
void TripFacts(Engine::World& world, SceneObject& box, Zelqor::Map::PickLevelUI& preview) {
    // Captions and value fields are paired by index, so both lists have to be kept in the same
    // order. The rows lie at -110, -180 and -250 from the top. In the 900 wide box the captions
    // start at 510, right of the map, which ends at 484.
    const char* facts[] = {"Pays", "Distance", "Time"};
    Engine::Ref<Engine::UI::Text>* values[] = {&preview.costText, &preview.distanceText,
                                               &preview.timerText};
    for (int i = 0; i < 3; ++i) {
        SceneObject& caption = Kit::Element(world, box, facts[i], {160, 40}, {1, 1},
                                            {-230, -110 - 70.0f * static_cast<float>(i)});
        Kit::Label(world, caption, facts[i], 24, TextAnchor::MiddleLeft);
        SceneObject& value = Kit::Element(world, box, std::string(facts[i]) + " value", {180, 40},
                                          {1, 1}, {-30, -110 - 70.0f * static_cast<float>(i)});
        *values[i] = &Kit::Label(world, value, "", 28, TextAnchor::MiddleRight, kGold);
    }
}

// Play the trip (Return) or leave it for now (Escape); both close the panel.
void TripButtons(Engine::World& world, SceneObject& box, UIController& hud,
                 Zelqor::Map::PickLevelUI& preview, DayHud& out) {
    // Two separate switches: the panel itself and the pause overlay behind it. Play and Not now
    // share this closure so that neither can leave the overlay behind.
    const auto close = On(hud, [](UIController& h) {
        h.ShowPlayLevel(false);
        h.ShowPauseOverlay(false);
    });
    // The panel closes first and the trip starts afterwards. If there is no game controller, the
    // button still closes the panel and starts nothing.
    out.playTrip = &Kit::Button(
        world, box, "Play", {180, 66}, {1, 0}, {-230, 24}, kGo,
        [close] {
            close();
            if (GameController* g = GameController::Instance())
                g->PlayInifiniteLevel();
        },
        30);
    out.playTrip->Object().AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::Return;
    // The preview is told to close while its panel is still showing, and only then is the panel
    // hidden. The reference is checked on each click, so the panel can still be closed when the
    // preview no longer exists.
    out.closeTrip = &Kit::Button(world, box, "Not now", {170, 66}, {1, 0}, {-24, 24}, kQuiet,
                                 [close, p = Engine::Ref<Zelqor::Map::PickLevelUI>(preview)] {
                                     if (Zelqor::Map::PickLevelUI* pick = p.Get())
                                         pick->Close();
                                     close();
                                 });
    out.closeTrip->Object().AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::Escape;
}

}  // namespace

// Needs out.hud to be set already. The shop component is added first, because the gauges, prices
// and buttons made afterwards are stored in its fields.
void FuelAndRepair(Engine::World& world, SceneObject& canvas, DayHud& out) {
    UIController& hud = *out.hud;
    SceneObject& box = ModalPanel(world, canvas, "Fuel and repair", {680, 420});
    auto& shop = box.AddComponent<Zelqor::Economy::BuyGasUI>();
    Headline(world, box, "FUEL & REPAIR");

    SceneObject& balance = Kit::Element(world, box, "Balance", {300, 40}, {1, 1}, {-24, -30});
    shop.coinsText = &Kit::Label(world, balance, "", 26, TextAnchor::MiddleRight, kGold);
    ServiceGauges(world, box, shop);
    ServiceButtons(world, box, shop);
    // Read only after ServiceButtons has run; before that the shop's button references are still
    // empty and null would be handed on.
    out.paidFuel = shop.fuelButton.Get();
    out.freeFuel = shop.freeFuelButton.Get();
    out.closeFuel = &Kit::Button(world, box, "Close", {160, 56}, {0.5f, 0}, {-100, 24}, kQuiet,
                                 On(hud, [](UIController& h) {
                                     h.ShowBuyGas(false);
                                     h.ShowPauseOverlay(false);
                                 }));
    out.closeFuel->Object().AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::Escape;
    // This garage button goes through the shop's own GoToGarage, not through a MainMenu like the
    // garage buttons on the other panels.
    Kit::Button(world, box, "Garage", {160, 56}, {0.5f, 0}, {100, 24}, kQuiet,
                On(shop, [](Zelqor::Economy::BuyGasUI& s) { s.GoToGarage(); }));
    hud.buyGas = box.Parent();
}

void PlayLevel(Engine::World& world, SceneObject& canvas, const HudSetting& setting, DayHud& out) {
    UIController& hud = *out.hud;
    SceneObject& box = ModalPanel(world, canvas, "Play level", {900, 560});
    SceneObject& panel = *box.Parent();
    // The preview component goes on the outer panel, not on the box, and PreviewMap then adds its
    // gesture feed to the same object. Both are therefore switched together with the panel.
    auto& preview = panel.AddComponent<Zelqor::Map::PickLevelUI>();
    preview.wholeCamera = setting.wholeTownCamera;
    Headline(world, box, "NEW TRIP");
    PreviewMap(world, box, setting, preview);
    TripFacts(world, box, preview);
    TripButtons(world, box, hud, preview, out);
    hud.playLevel = &panel;
}

namespace {

// Only the Started state counts. Without a controller, or in any other state, the answer is false
// and the player can leave without being asked.
bool LevelRunning() {
    const GameController* controller = GameController::Instance();
    return controller && controller->State() == Zelqor::GameState::Started;
}

// Asks before a running level is left: the level is lost and starts from its beginning next
// time. Stay (or Esc) goes back to the pause menu. It covers the pause menu's box, so the keys
// of the buttons underneath cannot reach them while it shows.
struct LeaveQuestion {
    Engine::Ref<SceneObject> box;
    Engine::Ref<Engine::UI::Text> question;
    // Shared on purpose. The struct is copied into several button handlers, and the Leave button
    // is built before any action is known. Through the pointer, an action stored by Ask on any
    // copy is the one that Leave runs; a plain std::function would leave each copy with its own.
    std::shared_ptr<std::function<void()>> leave = std::make_shared<std::function<void()>>();

    // Leaves at once when no level is running.
    void Ask(const std::string& where, std::function<void()> then) const {
        // A missing box also counts as permission to leave, so the player is not stuck when the
        // question cannot be shown.
        if (!LevelRunning() || !box) {
            then();
            return;
        }
        *leave = std::move(then);
        // The destination is placed in the middle of the sentence and has to bring its article:
        // "the garage" gives "Leave this level for the garage?".
        if (question)
            question->text = "Leave this level for " + where +
                             "?\nIt starts again from the beginning next time.";
        box->SetActive(true);
    }
};

// Pause passes the size of its own box, so the question covers the menu exactly. The text line is
// 40 narrower than the box, which makes 420 at a width of 460.
LeaveQuestion BuildLeaveQuestion(Engine::World& world, SceneObject& panel, Vec2 size) {
    LeaveQuestion ask;
    SceneObject& box = Kit::Panel(world, panel, "Leave the level", size, {0.5f, 0.5f}, {0, 0},
                                  Engine::Color::FromBytes(22, 26, 36));
    SceneObject& line =
        Kit::Element(world, box, "Question", {size.x - 40, 180}, {0.5f, 1}, {0, -30});
    ask.question = &Kit::Label(world, line, "", 26);
    // The handlers need a reference of their own, because ask.box is filled only at the end of
    // this function.
    const Engine::Ref<SceneObject> self(box);
    Kit::Button(world, box, "Leave", {170, 60}, {0.5f, 0}, {-100, 30}, kStop,
                [self, leave = ask.leave] {
                    // The question is hidden before the action runs. The action stays stored
                    // afterwards, as it does after Stay, and the next Ask replaces it before the
                    // box is shown again.
                    self->SetActive(false);
                    // The function is empty until the first Ask, and calling an empty
                    // std::function throws.
                    if (*leave)
                        (*leave)();
                });
    Kit::Button(world, box, "Stay", {170, 60}, {0.5f, 0}, {100, 30}, kQuiet,
                [self] { self->SetActive(false); })
        .Object()
        .AddComponent<Engine::UI::KeyShortcut>()
        .key = Engine::Key::Escape;
    box.SetActive(false);
    ask.box = &box;
    return ask;
}

// A scene switch behind a loading overlay of its own, saying where the player goes.
std::function<void()> GoTo(Engine::World& world, SceneObject& panel, const char* scene,
                           const std::string& saying) {
    // Each destination gets a holder with its own menu, because a menu has one loading overlay and
    // the two texts differ. The holder stays active and has no picture, so the pause menu shows
    // through; only the overlay inside it is hidden.
    SceneObject& holder = Kit::Fill(world, panel, std::string("To ") + scene);
    auto& menu = holder.AddComponent<MainMenu>();
    SceneObject& loading = Kit::Fill(world, holder, "Loading");
    Kit::Picture(loading, Engine::Color::FromBytes(16, 20, 28), "");
    Kit::Label(world, loading, saying, 36);
    loading.SetActive(false);
    menu.Loading = &loading;
    // The lambda keeps the pointer and not a copy of the text, so scene must outlive the button; a
    // literal or a constant does.
    return On(menu, [scene](MainMenu& m) { m.LoadLevel(scene); });
}

}  // namespace

// Needs out.hud to be set already. The order of building matters: the buttons first, then the
// question that covers them, then the loading overlays that cover the question.
void Pause(Engine::World& world, SceneObject& canvas, DayHud& out) {
    UIController& hud = *out.hud;
    const Vec2 size{460, 480};
    SceneObject& box = ModalPanel(world, canvas, "Paused", size);
    Headline(world, box, "PAUSED");
    SceneObject& panel = *box.Parent();
    const Engine::Ref<SceneObject> panelRef(panel);
    const Engine::Ref<UIController> hudRef(hud);
    // The panel is not handed to the HUD, so it is switched directly here, and the HUD is asked
    // only for the overlay. If the HUD is gone, the panel still closes.
    const auto close = [panelRef, hudRef] {
        panelRef->SetActive(false);
        if (UIController* u = hudRef.Get())
            u->ShowPauseOverlay(false);
    };

    struct Entry {
        const char* caption;
        Engine::Color color;
    };
    // The listeners below pick the buttons by position in this list. A new entry means changing
    // the array size, the loop's limit and those indices. The rows start at -104 and step by 72,
    // so the fifth starts at -392 and ends at -450, leaving 30 in the 480 high box.
    const Entry entries[] = {{"Resume", kGo},
                             {"Settings", kAction},
                             {"Garage", kQuiet},
                             {"Title", kQuiet},
                             {"Quit", kStop}};
    Engine::UI::Button* buttons[5];
    for (int i = 0; i < 5; ++i) {
        // The buttons start with an empty action because their real ones need the question box,
        // which has to be created after them to lie on top. The listeners are added once it
        // exists.
        buttons[i] = &Kit::Button(
            world, box, entries[i].caption, {260, 58}, {0.5f, 1},
            {0, -104 - 72.0f * static_cast<float>(i)}, entries[i].color, [] {}, 26);
    }
    const LeaveQuestion ask = BuildLeaveQuestion(world, panel, size);
    buttons[0]->onClick.AddListener(close);
    buttons[0]->Object().AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::Escape;
    // Over the pause menu: it stays, and with it the stopped clock, while the settings show.
    buttons[1]->onClick.AddListener([&world] { world.App().OpenSettings(); });
    const auto toGarage = GoTo(world, panel, kGarageScene, "Back to the garage...");
    // The question is copied into the handler, but all copies share the stored action and the same
    // box.
    buttons[2]->onClick.AddListener([ask, toGarage] { ask.Ask("the garage", toGarage); });
    const auto toTitle = GoTo(world, panel, kTitleScene, "Back to the title...");
    buttons[3]->onClick.AddListener([ask, toTitle] { ask.Ask("the title", toTitle); });
    // Quitting goes through the same question. The application is closed directly, so no loading
    // overlay is needed.
    buttons[4]->onClick.AddListener(
        [ask, &world] { ask.Ask("the desktop", [&world] { world.App().Quit(); }); });

    const Engine::Ref<Engine::UI::Button> settingsRef(*buttons[1]);
    // Opens the menu in a fixed order: overlay, state of the settings button, panel. Whether
    // settings exist is asked on every opening, and the panel comes last so that it appears with
    // the button already in the right state.
    auto& pause = Kit::IconButton(
        world, canvas, "||", "", "pause", {64, 54}, {0, 1}, {250, -20}, kShade,
        [panelRef, hudRef, settingsRef, &world] {
            if (UIController* u = hudRef.Get())
                u->ShowPauseOverlay(true);
            // Headless there is no settings screen to open.
            if (Engine::UI::Button* s = settingsRef.Get())
                s->interactable = world.App().HasSettings();
            panelRef->SetActive(true);
        },
        28);
    // The same key opens the menu here and closes it on Resume, so which button answers depends on
    // the open panel covering this one.
    pause.Object().AddComponent<Engine::UI::KeyShortcut>().key = Engine::Key::Escape;
    out.pauseMenu = &panel;
}

}  // namespace Zelqor::Scenes::HudParts
