// A world with the local ad network and helpers to place ad managers in it.
#pragma once

#include <string>

#include "ads/ad_manager.h"
#include "platform/ads_sdk/app_state_notice.h"
#include "tests/platform/ads_sdk/local_network_fixture.h"

using Zelqor::Ads::AdManager;

namespace Zelqor::Testing {

class AdManagerTest : public LocalNetworkTest {
  protected:
    // A manager with every ad unit id set (one per format, named after it).
    static AdManager& Place(Engine::World& world, const std::string& objectName = "AdManager") {
        AdManager* manager = nullptr;
        world.Build([&] {
            manager = &world.CreateObject(objectName).AddComponent<AdManager>();
            manager->bannerID = "banner-unit";
            manager->interstitialID = "interstitial-unit";
            manager->rewardedVideoID = "rewarded-unit";
            manager->rewardedInterstitialID = "rewarded-interstitial-unit";
            manager->appOpenID = "app-open-unit";
        });
        return *manager;
    }

    // Installs the network, places a manager and runs its first frame.
    AdManager& Start(const Engine::Ads::LocalNetworkSettings& settings = DefaultSettings()) {
        Install(settings);
        AdManager& manager = Place(world);
        Step();
        return manager;
    }

    // Reports the app's state and lets the handlers and their main-loop work run.
    void Report(Engine::Ads::AppState state) {
        Engine::Ads::AppStateNotice::Report(state);
        network->Settle();
        Step();
        Step();
    }
};

}  // namespace Zelqor::Testing
