// The dashboard in the driving scene: its low-fuel lamp agrees with the HUD's icon, and its
// interstitial control shows the interstitial through the game's ad manager.
#include <gtest/gtest.h>

#include "ads/dashboard_ads.h"
#include "ads/dashboard_ads_binding.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/dashboard.h"
#include "tests/ads/ad_manager_fixture.h"
#include "tests/hud/hud_fixture.h"

using Zelqor::Ads::DashboardAds;

namespace {

using Engine::SceneObject;
using Engine::Vehicle::Dashboard;
using Zelqor::GameState;
using Zelqor::Game::GameController;
namespace UI = Engine::UI;

// Call it inside world.Build, as both tests do, so the lamp and button references are set before
// the dashboard starts. The lamp sits off to one side, while the button keeps the default
// position, which the later click at {640, 360} relies on.
Dashboard& BuildDashboard(Engine::World& world, SceneObject& canvas) {
    SceneObject& root = UI::CreateUIObject(world, "Dashboard", &canvas);
    Dashboard& dashboard = root.AddComponent<Dashboard>();
    dashboard.lowFuelLight = UI::CreateUIObject(world, "LowFuel", &root, {20, 20}, {-500, -300})
                                 .AddComponent<UI::Image>();
    SceneObject& button = UI::CreateUIObject(world, "Ad", &root, {80, 80});
    button.AddComponent<UI::Image>();
    dashboard.interstitialButton = button.AddComponent<UI::Button>();
    return dashboard;
}

TEST(DashboardInTheHud, TheLowFuelLampLightsExactlyWithTheHudsIcon) {
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    HudTest::Hud hud;
    Engine::Vehicle::VehicleController* vehicle = nullptr;
    Dashboard* dashboard = nullptr;
    world.Build([&] {
        hud = HudTest::BuildHud(world);
        vehicle = &HudTest::BuildVehicle(world);
        dashboard = &BuildDashboard(world, *hud.object);
    });
    world.Step(0.02f);
    // No GameController exists in this world, so the start of play is announced by raising its
    // static event directly.
    GameController::OnGameStateChanged.Invoke(GameState::Started);
    // The limit is strict: 10.0 leaves the lamp dark and 9.999 lights it. Going from 0.5 back to
    // 10.0 checks that the lamp also goes out again.
    for (float fuel : {50.0f, 10.0f, 9.999f, 9.0f, 0.5f, 10.0f, 100.0f}) {
        SCOPED_TRACE(fuel);
        vehicle->fuelLevel = fuel;
        world.Step(0.02f);
        const bool lit = dashboard->lowFuelLight->color == dashboard->lowFuelLit;
        EXPECT_EQ(lit, hud.Panel("fuelIndicatior").ActiveSelf());
        EXPECT_EQ(lit, fuel < 10.0f);
    }
    // The registration is static while the vehicle lives in this test's world, so it is dropped
    // before the world is destroyed.
    Engine::Vehicle::PlayerVehicle::Set(nullptr);
}

class DashboardAdsThreads : public Zelqor::Testing::AdManagerTest {};

TEST_F(DashboardAdsThreads, TheDashboardsButtonShowsTheInterstitial) {
    Start();
    Dashboard* dashboard = nullptr;
    world.Build([&] {
        SceneObject& canvas = UI::CreateUIObject(world, "HUD", nullptr);
        canvas.AddComponent<UI::Canvas>();
        dashboard = &BuildDashboard(world, canvas);
        dashboard->Object().AddComponent<DashboardAds>();
        dashboard->Object().AddComponent<Zelqor::Ads::DashboardAdsBinding>();
    });
    Run(1.0f);
    // Nothing may have been shown by now, so the single show counted next can only come from the
    // click.
    ASSERT_EQ(network->ShowCount(Engine::Ads::AdFormat::Interstitial), 0u);

    UI::EventSystem::Of(world).Click({640, 360});
    EXPECT_EQ(network->ShowCount(Engine::Ads::AdFormat::Interstitial), 1u);

    // The binding switched off leaves the control unbound.
    dashboard->Object().GetComponent<Zelqor::Ads::DashboardAdsBinding>()->SetEnabled(false);
    Run(1.0f);
    // Calls the control directly, without a click. The count stays at the 1 left by the click; a
    // control still bound would make it 2.
    dashboard->ShowInterstitial();
    EXPECT_EQ(network->ShowCount(Engine::Ads::AdFormat::Interstitial), 1u);
}

}  // namespace
