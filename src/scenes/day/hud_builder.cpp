/*
 * Builds the HUD of the driving scene on one canvas. BuildDayHud puts the UIController on the
 * canvas first; the helpers then build their panels and store references in it, while DayHud
 * collects what callers need afterwards, such as the buttons the autopilot presses. Order matters
 * in places: the hints read the message box and the minimap made before them. Several features
 * keep their component on a small holder and hide only a separate panel.
 */
#include "scenes/day/hud_builder.h"

#include "ads/dashboard_ads.h"
#include "ads/dashboard_ads_binding.h"
#include "economy/coin_controller.h"
#include "game/game_controller.h"
#include "hud/camera_view_label.h"
#include "hud/first_drive_hints.h"
#include "hud/guidance_colours.h"
#include "hud/info_box.h"
#include "hud/meaning_colour.h"
#include "hud/sound_cues.h"
#include "hud/trip_hint.h"
#include "hud/ui_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/key_shortcut.h"
#include "platform/vehicle/dashboard.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/parking_aid.h"
#include "routes/timer.h"
#include "scenes/day/hud_parts.h"
#include "scenes/kit/ui/ui_kit.h"

using Zelqor::Ads::DashboardAds;

namespace Zelqor::Scenes {

using Engine::SceneObject;
using Engine::UI::TextAnchor;
using Kit::Palette::kShade;
using Zelqor::Hud::Meaning;

namespace {

// Returns the component so that a caller can set more on it, as Gauges does for the fuel bar's
// warning.
Zelqor::Hud::MeaningColour& Colour(SceneObject& object, Meaning meaning) {
    auto& colour = object.AddComponent<Zelqor::Hud::MeaningColour>();
    colour.meaning = meaning;
    return colour;
}

// Makes three clocks. The level's time and the stop countdown are handed to the UIController,
// while the driven time has a Timer component of its own.
void Clocks(Engine::World& world, SceneObject& canvas, Zelqor::Hud::UIController& hud) {
    // The three pairs are size, anchor and offset: {0, 1} is the top left corner, and a negative y
    // goes down. This panel covers 20 to 112 below the top edge, so the trip clock at 118 starts 6
    // under it; a taller panel here means moving that one too.
    SceneObject& clock = Kit::Panel(world, canvas, "Level clock", {220, 92}, {0, 1}, {20, -20});
    SceneObject& caption = Kit::Element(world, clock, "Caption", {200, 24}, {0.5f, 1}, {0, -6});
    Kit::Label(world, caption, "TIME LEFT", 16, TextAnchor::MiddleCenter, Kit::Palette::kGold);
    SceneObject& time = Kit::Element(world, clock, "Time", {200, 60}, {0.5f, 0}, {0, 4});
    hud.timerText = &Kit::Label(world, time, "00:00", 48);
    // The whole panel and not just the text, so caption and digits are shown or hidden together.
    hud.timeDown = &clock;

    SceneObject& countdown =
        Kit::Element(world, canvas, "Stop countdown", {170, 170}, {0.5f, 0.6f}, {0, 0});
    Kit::Picture(countdown, Engine::Color{0.05f, 0.4f, 0.15f, 0.85f}, "circle");
    hud.countDownText = &Kit::Label(world, countdown, "3", 100);
    // Again the outer object, so the green disc goes with its digit.
    hud.timerCount = &countdown;

    // The time on the road since the level was loaded; it stands while a panel pauses the game.
    SceneObject& trip = Kit::Panel(world, canvas, "Trip clock", {220, 36}, {0, 1}, {20, -118});
    SceneObject& tripCaption = Kit::Element(world, trip, "Caption", {60, 36}, {0, 0.5f}, {10, 0});
    Kit::Label(world, tripCaption, "DRIVEN", 13, TextAnchor::MiddleLeft, Kit::Palette::kGold);
    SceneObject& tripTime = Kit::Element(world, trip, "Time", {150, 36}, {1, 0.5f}, {-8, 0});
    auto& timer = trip.AddComponent<Zelqor::Routes::Timer>();
    timer.timerLabel = &Kit::Label(world, tripTime, "00 : 00 : 00", 20, TextAnchor::MiddleRight);
}

void Messages(Engine::World& world, SceneObject& canvas, Zelqor::Hud::UIController& hud) {
    // Between the pause button and the open map, so that a map opened while a message shows
    // keeps its zoom buttons in sight.
    SceneObject& box = Kit::Panel(world, canvas, "Info box", {550, 150}, {0.5f, 1}, {-35, -20});
    auto& info = box.AddComponent<Zelqor::Hud::InfoBox>();
    // Long enough to read the longest message, the first level's task.
    info.showSeconds = 7;
    SceneObject& text = Kit::Element(world, box, "Message", {440, 140}, {0, 0.5f}, {16, 0});
    info.infoText = &Kit::Label(world, text, "", 20, TextAnchor::MiddleLeft);
    // The action runs long after this function has returned, so it holds its own Ref to the box.
    Kit::Button(
        world, box, "OK", {70, 50}, {1, 0.5f}, {-14, 0}, Kit::Palette::kAction,
        [b = Engine::Ref<SceneObject>(box)] { b->SetActive(false); }, 22);
    // Must be set before Hints runs, which looks here for the box to give way to.
    hud.infoBox = info;
    box.SetActive(false);
}

// Two rows in one panel: fuel hangs from the top edge and body stands on the bottom edge, so a
// change of the panel's height moves them apart or together.
void Gauges(Engine::World& world, SceneObject& canvas, Zelqor::Hud::UIController& hud) {
    SceneObject& panel = Kit::Panel(world, canvas, "Gauges", {300, 96}, {0, 0}, {20, 20});
    // Each gauge's picture before its word: the pump and the bus read at a glance. The words
    // have room for the large text size and keep clear of the bars.
    Kit::Icon(world, panel, "fuel", {26, 26}, {0, 1}, {10, -14});
    SceneObject& fuelCaption = Kit::Element(world, panel, "Fuel", {52, 30}, {0, 1}, {40, -12});
    Kit::Label(world, fuelCaption, "FUEL", 16, TextAnchor::MiddleLeft).wrap = false;
    // The bar ends 12 from the right edge of a panel 300 wide and is 188 long, so it starts at
    // 100. The word starts at 40 and has 52, ending at 92, which leaves 8 between them.
    Engine::UI::Image& fuel =
        Kit::Gauge(world, panel, "Fuel gauge", {188, 22}, {1, 1}, {-12, -16}, Kit::Palette::kWarn);
    hud.fuelFilledImage = &fuel;
    Kit::Icon(world, panel, "bus", {26, 26}, {0, 0}, {10, 14});
    SceneObject& bodyCaption = Kit::Element(world, panel, "Body", {52, 30}, {0, 0}, {40, 12});
    Kit::Label(world, bodyCaption, "BODY", 16, TextAnchor::MiddleLeft).wrap = false;
    Engine::UI::Image& body =
        Kit::Gauge(world, panel, "Body gauge", {188, 22}, {1, 0}, {-12, 16}, Kit::Palette::kGo);
    hud.damageFilledImage = &body;
    Colour(body.Object(), Meaning::Done);
    // Just above the dashboard, clear of its speed, gear and lamps and of the touch controls'
    // steering on the left.
    SceneObject& low =
        Kit::Panel(world, canvas, "Low fuel", {150, 44}, {0, 0}, {340, 134}, Kit::Palette::kStop);
    // The panel starts at 134 and the dashboard ends at 16 + 110 = 126, so 8 stay free between
    // them.
    Kit::Label(world, low, "LOW FUEL", 20);
    Colour(low, Meaning::Danger);
    low.SetActive(false);
    hud.fuelIndicatior = &low;
    // Coloured after the body gauge because it needs the low fuel panel, which is made in between:
    // the bar's warning is tied to that panel being shown.
    auto& fuelColour = Colour(fuel.Object(), Meaning::Caution);
    fuelColour.warnWhileShown = &low;
}

// Drawn over the modal panels (their boxes leave its corner free), so the balance shows while
// the finish panel flies the earnings in and while the fuel panel spends.
Engine::UI::Canvas& OverPanels(SceneObject& object) {
    auto& own = object.AddComponent<Engine::UI::Canvas>();
    // The order of 5 counts only because this canvas overrides the sorting it would take from its
    // parent.
    own.overrideSorting = true;
    own.sortingOrder = 5;
    return own;
}

// Builds the balance and all that the flying coins need: where they start, where they land, the
// layer they move in, the coin they are modelled on and the sound.
void Wallet(Engine::World& world, SceneObject& canvas) {
    SceneObject& wallet = Kit::Panel(world, canvas, "Wallet", {230, 60}, {1, 1}, {-20, -20});
    OverPanels(wallet);
    SceneObject& icon = Kit::Element(world, wallet, "Coin", {42, 42}, {0, 0.5f}, {10, 0});
    Kit::Picture(icon, Kit::Palette::kGold, "coin");
    SceneObject& label = Kit::Element(world, wallet, "Coins", {160, 60}, {1, 0.5f}, {-12, 0});
    auto& coins = wallet.AddComponent<Zelqor::Economy::CoinController>();
    coins.coinsText = &Kit::Label(world, label, "", 28, TextAnchor::MiddleRight);
    // Coins fly from the number to the coin picture beside it, both of which belong to the wallet.
    coins.animateTo = icon.GetComponent<Engine::UI::RectTransform>();
    coins.animateFrom = label.GetComponent<Engine::UI::RectTransform>();
    coins.audioSource = &wallet.AddComponent<Engine::AudioSource>();
    coins.coinClip = Engine::AudioClip::Create("coin");
    // The panels over which the coins fly pause the game, so a flight timed by game time would
    // stand still.
    coins.animateInRealTime = true;
    // A layer over the full canvas with its own sorting, like the wallet's, so that coins in
    // flight are not covered by a panel either.
    SceneObject& flights = Kit::Fill(world, canvas, "Coin flights");
    OverPanels(flights);
    coins.animationContainer = flights.GetComponent<Engine::UI::RectTransform>();
    SceneObject& coin = Kit::Element(world, flights, "Flying coin", {42, 42}, {0.5f, 0.5f}, {0, 0});
    Kit::Picture(coin, Kit::Palette::kGold, "coin");
    // The template itself stays hidden.
    coin.SetActive(false);
    coins.coinTemplate = coin.GetComponent<Engine::UI::RectTransform>();
}

Engine::Vehicle::Dashboard& Dashboard(Engine::World& world, SceneObject& canvas) {
    SceneObject& holder = Kit::Element(world, canvas, "Dashboard", {360, 110}, {0, 0}, {340, 16});
    auto& dashboard = holder.AddComponent<Engine::Vehicle::Dashboard>();
    holder.AddComponent<DashboardAds>();
    holder.AddComponent<Zelqor::Ads::DashboardAdsBinding>();
    SceneObject& panel = Kit::Fill(world, holder, "Panel");
    Kit::Picture(panel, kShade);
    // Only the child is handed over as the panel, so hiding it leaves the holder active, with the
    // dashboard and the two ad components on it.
    dashboard.panel = &panel;
    SceneObject& dial = Kit::Element(world, panel, "Dial", {96, 96}, {0, 0.5f}, {8, 0});
    auto& gauge = Kit::Picture(dial, Kit::Palette::kGold, "ring");
    // Filled round the circle, the ring can show the speed as an arc whose length follows the fill
    // amount.
    gauge.type = Engine::UI::ImageType::Filled;
    gauge.fillMethod = Engine::UI::FillMethod::Radial360;
    dashboard.speedGauge = &gauge;
    SceneObject& speed = Kit::Element(world, dial, "Speed", {90, 44}, {0.5f, 0.5f}, {0, 8});
    dashboard.speedText = &Kit::Label(world, speed, "0", 34);
    SceneObject& unit = Kit::Element(world, dial, "Unit", {90, 24}, {0.5f, 0.5f}, {0, -20});
    dashboard.unitText = &Kit::Label(world, unit, "km/h", 14);
    SceneObject& direction = Kit::Element(world, panel, "Direction", {50, 50}, {0, 0.5f}, {112, 0});
    dashboard.directionText =
        &Kit::Label(world, direction, "N", 38, TextAnchor::MiddleCenter, Kit::Palette::kGold);
    const char* lamps[] = {"P", "ENG", "FUEL"};
    // Points at the dashboard's own references, so the loop can fill them by index. The order must
    // match the names above: "P" is the handbrake, "ENG" the engine and "FUEL" the low fuel lamp.
    Engine::Ref<Engine::UI::Image>* slots[] = {&dashboard.handbrakeLight, &dashboard.engineLight,
                                               &dashboard.lowFuelLight};
    // Lamps are 52 wide and placed every 58, at 170, 228 and 286. The last ends at 338, inside the
    // panel's 360; a fourth at 344 would stick out.
    for (int i = 0; i < 3; ++i) {
        SceneObject& lamp = Kit::Element(world, panel, lamps[i], {52, 28}, {0, 0.5f},
                                         {170 + 58.0f * static_cast<float>(i), 18});
        *slots[i] = &Kit::Picture(lamp, dashboard.lightOff, "rounded");
        Kit::Label(world, lamp, lamps[i], 14);
    }
    // No ad interrupts a drive: the dashboard's interstitial action is bound to no control.
    return dashboard;
}

void Controls(Engine::World& world, SceneObject& canvas, Zelqor::Hud::UIController& hud,
              DayHud& out) {
    using Engine::Vehicle::PlayerVehicle;
    Kit::IconButton(
        world, canvas, "Camera", "Camera", "camera", {140, 54}, {1, 0}, {-20, 20}, kShade,
        [] {
            // Asks for the current vehicle at each press and not while building, when there may be
            // none yet. Without a vehicle the press does nothing.
            if (auto* vehicle = PlayerVehicle::Current())
                vehicle->input.PressCamera();
        },
        22);
    // The bottom row is laid out from the right edge: the camera button covers 20 to 160, this one
    // 170 to 350, and the fuel button starts at 360. The gaps are 10 each, so a wider button
    // pushes all those to its left. The R key is tied to this button.
    Kit::Button(world, canvas, "Back to start", {180, 54}, {1, 0}, {-170, 20}, kShade,
                HudParts::OnGame([](Zelqor::Game::GameController& c) { c.GoToStart(); }), 20)
        .Object()
        .AddComponent<Engine::UI::KeyShortcut>()
        .key = Engine::Key::R;
    // Kept in the result because the autopilot presses it too.
    out.openFuel = &Kit::IconButton(world, canvas, "Fuel & repair", "Fuel & repair", "fuel",
                                    {180, 54}, {1, 0}, {-360, 20}, kShade,
                                    On(hud,
                                       [](Zelqor::Hud::UIController& h) {
                                           // The overlay and the fuel panel are built only after
                                           // this button. That works because the controller is
                                           // asked for them at the press, not here.
                                           h.ShowPauseOverlay(true);
                                           h.ShowBuyGas(true);
                                       }),
                                    20);
}

void Hints(Engine::World& world, SceneObject& canvas, Zelqor::Hud::UIController& hud,
           const DayHud& out) {
    // A tiny holder without a picture carries the component. It stays active while the panel is
    // hidden, so the component can still run and bring the panel up; on the panel itself it would
    // be switched off along with it.
    SceneObject& holder =
        Kit::Element(world, canvas, "First drive", {10, 10}, {0.5f, 0.5f}, {0, 0});
    auto& hints = holder.AddComponent<Zelqor::Hud::FirstDriveHints>();
    SceneObject& panel =
        Kit::Panel(world, canvas, "First drive hints", {420, 250}, {1, 0.5f}, {-20, 40});
    SceneObject& controls = Kit::Element(world, panel, "Controls", {390, 180}, {0.5f, 1}, {0, -12});
    hints.controlsText = &Kit::Label(world, controls, "", 18, TextAnchor::UpperLeft);
    SceneObject& goal = Kit::Element(world, panel, "Goal", {390, 40}, {0.5f, 0}, {0, 10});
    hints.goalText = &Kit::Label(world, goal, Zelqor::Hud::FirstDriveHints::kGoalText, 20,
                                 TextAnchor::MiddleCenter, Kit::Palette::kGold);
    hints.panel = &panel;
    // Takes in only what already exists, so Messages and Minimap must run before this. If one of
    // them moved after it, the hints would no longer give way to that panel, and nothing would
    // report it.
    if (hud.infoBox)
        hints.giveWayTo.emplace_back(hud.infoBox->Object());
    if (out.minimap)
        hints.giveWayTo.emplace_back(*out.minimap);
    panel.SetActive(false);
}

// The name of the camera's view, for a moment after each change, under the message box.
void CameraView(Engine::World& world, SceneObject& canvas) {
    SceneObject& holder =
        Kit::Element(world, canvas, "Camera view", {10, 10}, {0.5f, 0.5f}, {0, 0});
    // Sits on the holder and not on the panel, for the same reason as in Hints.
    auto& label = holder.AddComponent<Zelqor::Hud::CameraViewLabel>();
    // The message box covers 20 to 170 below the top edge, so starting at 200 leaves 30 free under
    // it.
    SceneObject& panel =
        Kit::Panel(world, canvas, "Camera view name", {340, 56}, {0.5f, 1}, {0, -200});
    label.nameText = &Kit::Label(world, panel, "", 26);
    label.panel = &panel;
    panel.SetActive(false);
}

// Between two endless trips, what to do next, at the top under the clocks.
void TripHintPanel(Engine::World& world, SceneObject& canvas) {
    SceneObject& holder = Kit::Element(world, canvas, "Trip hint", {10, 10}, {0.5f, 0.5f}, {0, 0});
    // The text is fixed and written once below, so the component is given only the panel and no
    // label.
    auto& hint = holder.AddComponent<Zelqor::Hud::TripHint>();
    SceneObject& panel =
        Kit::Panel(world, canvas, "Trip hint panel", {560, 60}, {0.5f, 1}, {0, -20});
    Kit::Label(world, panel, Zelqor::Hud::TripHint::kText, 24, TextAnchor::MiddleCenter,
               Kit::Palette::kGold);
    hint.panel = &panel;
    panel.SetActive(false);
}

void SoundCues(Engine::World& world, SceneObject& canvas) {
    SceneObject& holder = Kit::Element(world, canvas, "Sound cues", {10, 10}, {0.5f, 0.5f}, {0, 0});
    // The right side of an assignment is evaluated first, so the audio source is already on the
    // holder when SoundCues is added.
    holder.AddComponent<Zelqor::Hud::SoundCues>().audioSource =
        &holder.AddComponent<Engine::AudioSource>();
}

// How the bus stands against the end stop's bay once it is near: where the bay lies (ahead or
// behind, to the left or right), how the bus is turned, a closeness bar, and a top-down picture
// of the bus in the bay (front at the top) with the six volumes as lights around it.
Zelqor::Routes::ParkingAid& ParkingAidPanel(Engine::World& world, SceneObject& canvas) {
    SceneObject& holder =
        Kit::Element(world, canvas, "Parking aid", {10, 10}, {0.5f, 0.5f}, {0, 0});
    auto& aid = holder.AddComponent<Zelqor::Routes::ParkingAid>();
    // Placed on the same object as ParkingAid; no field is set to it here.
    holder.AddComponent<Engine::AudioSource>();
    // The button row below reaches up to 20 + 54 = 74, so the panel at 90 keeps 16 clear of it.
    SceneObject& panel =
        Kit::Panel(world, canvas, "Parking aid panel", {380, 160}, {1, 0}, {-20, 90});
    aid.panel = &panel;
    // The lines are filled by index, from top to bottom: distance, sideways, angle.
    Engine::Ref<Engine::UI::Text>* texts[] = {&aid.distanceText, &aid.sidewaysText, &aid.angleText};
    // Lines are 32 high and placed every 34, at 12, 46 and 80 from the top, so the last ends at
    // 112. The closeness bar covers 130 to 144 of the panel's 160, which leaves room for no fourth
    // line.
    for (int i = 0; i < 3; ++i) {
        SceneObject& line = Kit::Element(world, panel, "Figure", {250, 32}, {0, 1},
                                         {12, -12 - 34.0f * static_cast<float>(i)});
        *texts[i] = &Kit::Label(world, line, "", 19, TextAnchor::MiddleLeft);
    }
    aid.closenessGauge =
        &Kit::Gauge(world, panel, "Closeness", {240, 14}, {0, 0}, {12, 16}, Kit::Palette::kGo);
    Colour(aid.closenessGauge->Object(), Meaning::Done);
    SceneObject& bay = Kit::Element(world, panel, "Bay picture", {20, 80}, {1, 0.5f}, {-60, 0});
    Kit::Picture(bay, Engine::Color::FromBytes(230, 230, 230, 90), "rounded");
    aid.bayPicture = bay.GetComponent<Engine::UI::RectTransform>();
    // A child of the bay's picture, so its offset is measured from the bay's centre, and {0, 0}
    // puts the bus right in the middle of the bay.
    SceneObject& bus = Kit::Element(world, bay, "Bus picture", {14, 70}, {0.5f, 0.5f}, {0, 0});
    Kit::Picture(bus, Engine::Color::FromBytes(245, 190, 30), "rounded");
    // A child of the bus, so the dark front end moves and turns with it and shows which way the
    // bus points.
    SceneObject& nose = Kit::Element(world, bus, "Front", {10, 8}, {0.5f, 1}, {0, -6});
    Kit::Picture(nose, Engine::Color::FromBytes(30, 34, 44), "rounded");
    aid.busPicture = bus.GetComponent<Engine::UI::RectTransform>();
    // Back, back left, back right, front, front left, front right, round the bay's picture.
    const Engine::Vec2 places[] = {{0, -44}, {-20, -24}, {20, -24}, {0, 44}, {-20, 24}, {20, 24}};
    // places[i] belongs to volumeLights[i], so the two orders must stay the same. For i = 3, the
    // front, the offset is {-62, 0} + {0, 44} = {-62, 44}, above the bay's picture. All six start
    // in the untouched colour.
    for (size_t i = 0; i < 6; ++i) {
        SceneObject& light = Kit::Element(world, panel, "Volume", {14, 14}, {1, 0.5f},
                                          Engine::Vec2{-62, 0} + places[i]);
        aid.volumeLights[i] = &Kit::Picture(light, aid.untouchedColor, "rounded");
    }
    panel.SetActive(false);
    return aid;
}

}  // namespace

// Returns the references by value; the objects themselves belong to the world, which must be in
// the middle of a Build.
DayHud BuildDayHud(Engine::World& world, const HudSetting& setting) {
    DayHud out;
    SceneObject& canvas = Kit::Canvas(world, "HUD");
    auto& hud = canvas.AddComponent<Zelqor::Hud::UIController>();
    // Set first, because the HudParts calls are given only out and no controller of their own.
    out.hud = &hud;
    Clocks(world, canvas, hud);
    Gauges(world, canvas, hud);
    auto& colours = canvas.AddComponent<Zelqor::Hud::GuidanceColours>();
    out.colours = &colours;
    // GuidanceColours is made before the dashboard and the parking aid and receives both as they
    // are built. The route materials follow from BuildDayScene.
    colours.dashboard = &Dashboard(world, canvas);
    Controls(world, canvas, hud, out);
    Wallet(world, canvas);
    // Ahead of Hints, which reads out.minimap.
    HudParts::Minimap(world, canvas, out);
    colours.parkingAid = &ParkingAidPanel(world, canvas);
    Messages(world, canvas, hud);
    Hints(world, canvas, hud, out);
    SoundCues(world, canvas);
    CameraView(world, canvas);
    TripHintPanel(world, canvas);

    // Made after the driving parts and before the panels that open over it, so in the canvas's
    // order the dimming lies between the two groups. A new modal panel belongs below this block.
    SceneObject& overlay = Kit::Fill(world, canvas, "Pause overlay");
    Kit::Picture(overlay, Kit::Palette::kDim, "");
    overlay.SetActive(false);
    hud.pauseOverlay = &overlay;

    HudParts::Results(world, canvas, out);
    HudParts::FuelAndRepair(world, canvas, out);
    // The only part that receives the setting, through which BuildDayScene passes the whole town
    // camera.
    HudParts::PlayLevel(world, canvas, setting, out);
    HudParts::Pause(world, canvas, out);
    return out;
}

}  // namespace Zelqor::Scenes
