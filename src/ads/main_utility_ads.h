// The ad operations of the scene utility MainUtility: its ShowInterstitial, ShowRewardedVideo
// and giveReward controls forward to the actions that Actions() hands out, e.g.
//   utility.ads = MainUtilityAds::Actions();
#pragma once

#include "ads/ad_manager.h"
#include "menus/menu_ad_actions.h"
#include "platform/ads_sdk/ad_types.h"

namespace Engine {
class World;
}

namespace Zelqor::Ads {

class MainUtilityAds {
  public:
    static constexpr int kRewardCoins = 200;

    static void ShowInterstitial() { AdManager::InsterstitialGoster(); }
    // Shows the rewarded ad of the active AdManager among world's loaded objects, with
    // giveReward as its reward function. Asks nothing about readiness: when no ad shows, nothing
    // is paid.
    static void ShowRewardedVideo(Engine::World& world);
    // Gives the player 200 coins through the coin wallet, whatever amount the ad network reports;
    // nothing while no wallet exists.
    static void giveReward(const Engine::Ads::Reward& odul);
    // The three operations above, for the scene utility's ad controls.
    static Menus::MenuAdActions Actions();
};

}  // namespace Zelqor::Ads
