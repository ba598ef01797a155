/*
 * Checks that the dashboard shows the interstitial that the ad manager loaded, while the damage
 * and fuel offers neither load nor show an ad.
 */
#include <gtest/gtest.h>

#include "ads/ads_controller.h"
#include "ads/dashboard_ads.h"
#include "tests/ads/ad_manager_fixture.h"

using Zelqor::Ads::AdsController;
using Zelqor::Ads::DashboardAds;

using Engine::Ads::AdFormat;

class AdControlsThreads : public Zelqor::Testing::AdManagerTest {};

TEST_F(AdControlsThreads, TheDashboardShowsTheInterstitialAndTheFreeOffersAskForNoAd) {
    Start();
    DashboardAds* dashboard = nullptr;
    AdsController* controller = nullptr;
    world.Build([&] {
        Engine::SceneObject& object = world.CreateObject("Dashboard");
        dashboard = &object.AddComponent<DashboardAds>();
        controller = &object.AddComponent<AdsController>();
    });
    Run(1.0f);
    // Taken once the manager has made its own requests, so the comparison below sees only what the
    // two offers would add.
    const size_t loads = network->Loads().size();

    controller->ShowDamageRewardedAd();
    controller->ShowFuelRewardedAd();
    Step();
    EXPECT_EQ(network->Loads().size(), loads);
    EXPECT_EQ(network->ShowCount(AdFormat::Rewarded), 0u);

    dashboard->ShowInterstitial();
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 1u);
}
