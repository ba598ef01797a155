/*
 * Builds the title screen in three layers: the town with a bus at a stop, the ad objects, and a
 * canvas with the game's name and buttons. The backdrop is worked out from the game data, so the
 * camera follows the first stop wherever the town puts it. StartScreen is added before the buttons
 * because their handlers refer to it, and Play is made before the autopilot, which gets that
 * button. Handlers hold Refs and look their targets up when pressed, long after the builder has
 * returned.
 */
#include "scenes/title/title_scene.h"

#include <cmath>

#include "ads/ad_consent_manager.h"
#include "ads/ad_manager.h"
#include "ads/menu_banner.h"
#include "autopilot/menu_pilot.h"
#include "menus/menu_camera.h"
#include "menus/start_screen.h"
#include "menus/startup.h"
#include "platform/audio/music_track.h"
#include "platform/render/camera.h"
#include "scenes/kit/build/target_action.h"
#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/time_of_day.h"
#include "scenes/kit/town/town_builder.h"
#include "scenes/kit/ui/notice.h"
#include "scenes/kit/ui/ui_kit.h"
#include "scenes/kit/vehicles/vehicle_templates.h"

using Zelqor::Ads::AdConsentManager;
using Zelqor::Ads::AdManager;
using Zelqor::Menus::MenuCamera;
using Zelqor::Menus::StartScreen;
using Zelqor::Menus::Startup;

namespace Zelqor::Scenes {

using Engine::Ref;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// The ad units of the game's advertising account.
constexpr const char* kBannerUnit = "zelqor-bus-banner";
// Each of these names belongs to one ad format and goes to the AdManager field of that format in
// Ads below.
constexpr const char* kInterstitialUnit = "zelqor-bus-interstitial";
constexpr const char* kRewardedUnit = "zelqor-bus-rewarded";
constexpr const char* kRewardedInterstitialUnit = "zelqor-bus-rewarded-interstitial";
constexpr const char* kAppOpenUnit = "zelqor-bus-app-open";

// The town itself behind the title, with the first bus waiting at the first stop.
void Backdrop(Engine::World& world, const GameData& data) {
    // Made first and used twice: the town is built along these roads, and the bus's bay is found
    // on them.
    const RoadNetwork roads(data.town.roads);
    // The daylight takes the night lights that BuildTown returns, so the town has to be finished
    // first.
    BuildDaylight(world, BuildTown(world, data.town, roads).nightLights);
    // Needs at least one place with a stop in the data, and the next line at least one vehicle.
    const Pose bay = roads.BayPose(data.places.front().stops[0].spot);
    SceneObject& model = BuildDisplayModel(world, data.vehicles.front());
    // Done on the template before it is copied, so that the bus in the street already knows which
    // one it is; 0 matches vehicles.front().
    TellLook(model, 0, data.vehicles);
    world.Instantiate(model, bay.position, Engine::Quat::Euler(0, bay.yaw, 0));

    // Behind the bus and to its left, looking past it up the street.
    const Engine::Quat heading = Engine::Quat::Euler(0, bay.yaw, 0);
    // Both points are given in the bus's own directions and turned by its heading, so the picture
    // stays the same for a bay facing any way.
    const Vec3 eye = bay.position + heading * Vec3{-9, 5, -17};
    const Vec3 look = bay.position + heading * Vec3{0, 2.5f, 10};
    const Vec3 d = look - eye;
    // The arguments are x before z because a yaw of 0 looks along +z. For a bay with yaw 0, d is
    // (9, -2.5, 27) and the yaw comes to about 18 degrees, to the right.
    const float yaw = std::atan2(d.x, d.z) * Engine::kRadToDeg;
    // The minus is there because a positive pitch looks down: d.y of -2.5 over a level distance of
    // 28.5 gives about +5 degrees.
    const float pitch = -std::atan2(d.y, std::hypot(d.x, d.z)) * Engine::kRadToDeg;
    SceneObject& camera = world.CreateObject("Menu camera");
    camera.transform.SetPositionAndRotation(eye, Engine::Quat::Euler(pitch, yaw, 0));
    auto& view = camera.AddComponent<Engine::Camera>();
    view.fieldOfView = 55;
    view.farClipPlane = 900;
    view.backgroundColor = Engine::Color::FromBytes(150, 190, 230);
    view.clear = Engine::CameraClear::Sky;
    camera.AddComponent<MenuCamera>();
    camera.AddComponent<Engine::MusicTrack>();
}

// The manager gets its ids, banner place and orientation while the scene is being built; the
// consent form sits on an object of its own.
void Ads(Engine::World& world) {
    auto& manager = world.CreateObject("Ad manager").AddComponent<AdManager>();
    manager.bannerID = kBannerUnit;
    manager.interstitialID = kInterstitialUnit;
    manager.rewardedVideoID = kRewardedUnit;
    manager.rewardedInterstitialID = kRewardedInterstitialUnit;
    manager.appOpenID = kAppOpenUnit;
    // The corner the menus leave free.
    manager.bannerPozisyonu = Engine::Ads::AdPosition::BottomRight;
    manager.orientation = Engine::Ads::ScreenOrientation::LandscapeLeft;
    world.CreateObject("Ad consent").AddComponent<AdConsentManager>();
}

// The game's name and tagline.
void GameName(Engine::World& world, SceneObject& canvas) {
    SceneObject& banner =
        Kit::Panel(world, canvas, "Name", {620, 170}, {0.06f, 0.86f}, {0, 0}, Kit::Palette::kShade);
    Kit::Label(world, banner, "ZELQOR BUS", 76);
    // A child of the banner, so it moves with the name; it sits 10 above the banner's lower edge.
    SceneObject& line = Kit::Element(world, banner, "Tagline", {620, 40}, {0.5f, 0}, {0, 10});
    Kit::Label(world, line, "Pick them up. Drop them off. Beat the clock.", 22,
               Engine::UI::TextAnchor::MiddleCenter, Kit::Palette::kGold);
}

// Shared by Play, Rate us and Quit, which stand at 0.55, 0.42 and 0.29 of the canvas: equal steps
// of 0.13.
constexpr Vec2 kMenuButton{300, 78};

// Play shows the loading line and goes on to the garage.
Engine::UI::Button& PlayButton(Engine::World& world, SceneObject& canvas, StartScreen& screen) {
    SceneObject& loading = Kit::Element(world, canvas, "Loading", {400, 50}, {0.06f, 0.1f}, {0, 0});
    // StartScreen holds the text, while the Play handler switches on the object round it.
    screen.loadingText = &Kit::Label(world, loading, "Loading the garage...", 26);
    loading.SetActive(false);
    // The Refs are captured by value, since the parameters and locals are gone when the button is
    // pressed. The two targets are checked apart, so a missing loading line does not stop the
    // change of scene.
    return Kit::Button(
        world, canvas, "Play", kMenuButton, {0.06f, 0.55f}, {0, 0}, Kit::Palette::kGo,
        [actions = Ref<StartScreen>(screen), loadingRef = Ref<SceneObject>(loading)] {
            // Shown before NextLevel, which leaves this screen.
            if (SceneObject* l = loadingRef.Get())
                l->SetActive(true);
            if (StartScreen* s = actions.Get())
                s->NextLevel();
        },
        36);
}

// The store page opens outside the game: a notice says so, or that it could not.
void RateButton(Engine::World& world, SceneObject& canvas, StartScreen& screen) {
    SceneObject& thanks = Kit::Panel(world, canvas, "Rate us notice", {520, 70}, {0.06f, 0.16f},
                                     {0, 0}, Kit::Palette::kShade);
    // Sits on the canvas and not on the panel, so that hiding the panel leaves the notice's own
    // object active.
    auto& notice = canvas.AddComponent<Kit::Notice>();
    notice.panel = &thanks;
    notice.text = &Kit::Label(world, thanks, "", 22);
    thanks.SetActive(false);
    Kit::Button(world, canvas, "Rate us", kMenuButton, {0.06f, 0.42f}, {0, 0},
                Kit::Palette::kAction,
                [actions = Ref<StartScreen>(screen), n = Ref<Kit::Notice>(notice)] {
                    StartScreen* s = actions.Get();
                    if (!s)
                        return;
                    // Asked first, because its answer picks the words. The page is opened even if
                    // the notice has gone by then; without the screen nothing happens at all.
                    const bool opened = s->RateUs();
                    if (Kit::Notice* say = n.Get())
                        say->Show(opened ? "Thank you! The store page opens in your browser."
                                         : "The store page could not be opened.");
                });
}

}  // namespace

void BuildTitleScene(Engine::World& world, const SceneContext& context) {
    world.Build([&] {
        Backdrop(world, *context.data);
        Ads(world);

        SceneObject& canvas = Kit::Canvas(world, "Title screen");
        auto& startup = canvas.AddComponent<Startup>();
        startup.clearPreferences = false;
        auto& screen = canvas.AddComponent<StartScreen>();
        canvas.AddComponent<Zelqor::Ads::MenuBanner>();
        GameName(world, canvas);

        auto& play = PlayButton(world, canvas, screen);
        // The pilot needs the button itself, so this can't move above PlayButton.
        if (context.options.autopilot)
            canvas.AddComponent<Zelqor::Autopilot::MenuPilot>().button = play;
        RateButton(world, canvas, screen);
        Kit::Button(world, canvas, "Quit", kMenuButton, {0.06f, 0.29f}, {0, 0},
                    Kit::Palette::kQuiet, On(screen, [](StartScreen& s) { s.MoreGames(); }));
    });
}

}  // namespace Zelqor::Scenes
