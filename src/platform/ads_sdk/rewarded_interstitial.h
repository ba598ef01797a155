// A full-screen ad between screens that pays a reward when watched to the end. It comes from a
// load that hands it over when ready, and it is shown with the function that receives the
// reward.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/full_screen_ad.h"

namespace Engine::Ads {

class RewardedInterstitial : public FullScreenAd {
  public:
    using LoadCompletion =
        std::function<void(std::shared_ptr<RewardedInterstitial>, std::optional<AdError>)>;
    using RewardFunction = std::function<void(const Reward&)>;

    // done runs in the event context with the loaded ad, or with no ad and the error.
    static void Load(std::string unitId, const AdRequest& request, LoadCompletion done);

    // onReward runs in the event context when the player has earned the reward. A used ad
    // shows nothing again (a warning says so); load a new one.
    void Show(RewardFunction onReward);

  private:
    explicit RewardedInterstitial(std::string unitId)
        : FullScreenAd(AdFormat::RewardedInterstitial, std::move(unitId)) {}
    void ClearEvents() override {}
};

}  // namespace Engine::Ads
