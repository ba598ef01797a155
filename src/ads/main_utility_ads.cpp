#include "ads/main_utility_ads.h"

#include "economy/coin_controller.h"
#include "platform/core/world.h"

using Zelqor::Menus::MenuAdActions;

namespace Zelqor::Ads {

void MainUtilityAds::ShowRewardedVideo(Engine::World& world) {
    // The active manager in the loaded scenes is the shared one.
    AdManager* manager = world.FindOfType<AdManager>();
    if (!manager)
        return;
    // The manager asks for a new rewarded ad, then pays, once the reward is earned.
    manager->RewardedReklamGoster(&MainUtilityAds::giveReward);
}

void MainUtilityAds::giveReward(const Engine::Ads::Reward&) {
    if (auto* wallet = Zelqor::Economy::CoinController::Instance())
        wallet->GiveCoins(kRewardCoins);
}

MenuAdActions MainUtilityAds::Actions() {
    return {&MainUtilityAds::ShowInterstitial, &MainUtilityAds::ShowRewardedVideo,
            &MainUtilityAds::giveReward};
}

}  // namespace Zelqor::Ads
