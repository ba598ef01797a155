// What the scene utility's ad controls do. The menus sit below the game's ads and cannot name
// them, so the ads side supplies these (MainUtilityAds::Actions) and the scene that places the
// utility hands them on. A control whose action is not set does nothing.
#pragma once

#include <functional>

#include "platform/ads_sdk/ad_types.h"

namespace Engine {
class World;
}

namespace Zelqor::Menus {

struct MenuAdActions {
    std::function<void()> showInterstitial;
    std::function<void(Engine::World&)> showRewardedVideo;
    std::function<void(const Engine::Ads::Reward&)> giveReward;
};

}  // namespace Zelqor::Menus
