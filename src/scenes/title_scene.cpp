/*
 * Builds a title screen over a simple set: a lawn, a straight road and the first bus turning on
 * the spot. The backdrop and the ad objects come first, then the canvas with StartScreen, the name
 * and the buttons. The buttons reach StartScreen through Refs that are looked up at each press.
 * Play also switches on the loading line, and with the autopilot option it is handed to MenuPilot.
 */
#include "scenes/title_scene.h"

#include "ads/ad_consent_manager.h"
#include "ads/ad_manager.h"
#include "game/autopilot/menu_pilot.h"
#include "menus/menu_camera.h"
#include "menus/rotator.h"
#include "menus/start_screen.h"
#include "menus/startup.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "scenes/build/shapes.h"
#include "scenes/ui/ui_kit.h"
#include "scenes/vehicles/vehicle_templates.h"

namespace Zelqor::Scenes {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// The ad units of the game's advertising account.
constexpr const char* kBannerUnit = "zelqor-bus-banner";
// Handed to the AdManager in Ads below, one name for each ad format.
constexpr const char* kInterstitialUnit = "zelqor-bus-interstitial";
constexpr const char* kRewardedUnit = "zelqor-bus-rewarded";
constexpr const char* kRewardedInterstitialUnit = "zelqor-bus-rewarded-interstitial";
constexpr const char* kAppOpenUnit = "zelqor-bus-app-open";

// Takes just the lawn's colour and the first vehicle from the data, so the list of vehicles must
// not be empty.
void Backdrop(Engine::World& world, const GameData& data) {
    SceneObject& sun = world.CreateObject("Sun");
    // Tilted 48 degrees down and turned 30 to one side, so the light falls across the set at a
    // slant.
    sun.transform.SetRotation(Engine::Quat::Euler(48, -30, 0));
    auto& light = sun.AddComponent<Engine::DirectionalLight>();
    light.color = {1.0f, 0.95f, 0.86f, 1};
    light.ambientColor = {0.45f, 0.48f, 0.55f, 1};

    Shape(world, "Ground", nullptr, Engine::Mesh::Plane(400, 400), {0, 0, 0},
          Engine::Material::Create("Lawn", data.town.groundColor));
    // The box is 0.04 high and centred at 0.02, so its top lies 0.04 above the lawn. Level with
    // it, the two surfaces would flicker through each other.
    Shape(world, "Road", nullptr, Engine::Mesh::Box({14, 0.04f, 400}), {0, 0.02f, 0},
          Engine::Material::Create("Road", Engine::Color::FromBytes(66, 68, 74)));
    // The display model is a template and not in play itself; what stands on the road is this
    // copy, turned 30 degrees to begin with.
    SceneObject& bus = world.Instantiate(BuildDisplayModel(world, data.vehicles.front()), {2, 0, 0},
                                         Engine::Quat::Euler(0, 30, 0));
    // Added to the copy, so the template stays without it. The axis is y and the bus's origin is
    // under the middle of its body, so it turns in place.
    auto& turn = bus.AddComponent<Rotator>();
    turn.dir = {0, 1, 0};
    turn.speed = 12;

    SceneObject& camera = world.CreateObject("Menu camera");
    // Aims past the bus on purpose of the layout: from here the bus at (2, 0, 0) lies at a yaw of
    // about 38 degrees, and the camera looks at 28. That puts it some 10 degrees right of the
    // middle, away from the buttons on the left.
    camera.transform.SetPositionAndRotation({-9, 4.5f, -14}, Engine::Quat::Euler(12, 28, 0));
    auto& view = camera.AddComponent<Engine::Camera>();
    view.fieldOfView = 50;
    view.backgroundColor = Engine::Color::FromBytes(150, 190, 230);
    camera.AddComponent<MenuCamera>();
}

// Sets up the manager fully during the build; the banner's place is the bottom edge, and the
// consent form has its own object.
void Ads(Engine::World& world) {
    auto& manager = world.CreateObject("Ad manager").AddComponent<AdManager>();
    manager.bannerID = kBannerUnit;
    manager.interstitialID = kInterstitialUnit;
    manager.rewardedVideoID = kRewardedUnit;
    manager.rewardedInterstitialID = kRewardedInterstitialUnit;
    manager.appOpenID = kAppOpenUnit;
    manager.bannerPozisyonu = Engine::Ads::AdPosition::Bottom;
    manager.orientation = Engine::Ads::ScreenOrientation::LandscapeLeft;
    world.CreateObject("Ad consent").AddComponent<AdConsentManager>();
}

}  // namespace

void BuildTitleScene(Engine::World& world, const SceneContext& context) {
    world.Build([&] {
        Backdrop(world, *context.data);
        Ads(world);

        SceneObject& canvas = Kit::Canvas(world, "Title screen");
        auto& startup = canvas.AddComponent<Startup>();
        startup.clearPreferences = false;
        // Added before the buttons, whose handlers need a Ref to it.
        auto& screen = canvas.AddComponent<StartScreen>();

        SceneObject& banner = Kit::Panel(world, canvas, "Name", {620, 170}, {0.06f, 0.86f}, {0, 0},
                                         Kit::Palette::kShade);
        Kit::Label(world, banner, "ZELQOR BUS", 76);
        // Hangs on the banner, so moving the name moves the tagline as well.
        SceneObject& line = Kit::Element(world, banner, "Tagline", {620, 40}, {0.5f, 0}, {0, 10});
        Kit::Label(world, line, "Pick them up. Drop them off. Beat the clock.", 22,
                   Engine::UI::TextAnchor::MiddleCenter, Kit::Palette::kGold);

        SceneObject& loading =
            Kit::Element(world, canvas, "Loading", {400, 50}, {0.06f, 0.1f}, {0, 0});
        screen.loadingText = &Kit::Label(world, loading, "Loading the garage...", 26);
        // Hidden until Play is pressed; StartScreen already holds the text inside it.
        loading.SetActive(false);

        // The handlers copy these Refs, because they run after the builder's locals have gone; Get
        // gives null once the target no longer exists.
        const Ref<StartScreen> actions(screen);
        const Ref<SceneObject> loadingRef(loading);
        // One size for all three buttons, which stand 0.13 of the canvas apart: 0.55, 0.42 and
        // 0.29.
        const Vec2 size{300, 78};
        auto& play = Kit::Button(
            world, canvas, "Play", size, {0.06f, 0.55f}, {0, 0}, Kit::Palette::kGo,
            [actions, loadingRef] {
                // The line appears before NextLevel leaves the screen. Each target has its own
                // check, so the level still changes if the line is missing.
                if (SceneObject* l = loadingRef.Get())
                    l->SetActive(true);
                if (StartScreen* s = actions.Get())
                    s->NextLevel();
            },
            36);
        // Comes after Play because the pilot is given that very button; without the option no
        // pilot is added.
        if (context.options.autopilot)
            canvas.AddComponent<Game::MenuPilot>().button = play;
        Kit::Button(world, canvas, "Rate us", size, {0.06f, 0.42f}, {0, 0}, Kit::Palette::kAction,
                    [actions] {
                        // A press does nothing once the screen has gone.
                        if (StartScreen* s = actions.Get())
                            s->RateUs();
                    });
        Kit::Button(world, canvas, "Quit", size, {0.06f, 0.29f}, {0, 0}, Kit::Palette::kQuiet,
                    [actions] {
                        if (StartScreen* s = actions.Get())
                            s->MoreGames();
                    });
    });
}

}  // namespace Zelqor::Scenes
