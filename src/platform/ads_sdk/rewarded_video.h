// A full-screen video that pays a reward when watched to the end.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/full_screen_ad.h"

namespace Engine::Ads {

class RewardedVideo : public FullScreenAd {
  public:
    static std::shared_ptr<RewardedVideo> Create(std::string unitId);

    AdEvent<Reward> UserEarnedReward;
    AdEvent<> Loaded;
    AdEvent<AdError> FailedToLoad;
    AdEvent<> Opening;
    AdEvent<AdError> FailedToShow;
    AdEvent<> Closed;

    void Load(const AdRequest& request);
    // An ad that is not loaded reports FailedToShow.
    void Show();

  private:
    explicit RewardedVideo(std::string unitId)
        : FullScreenAd(AdFormat::Rewarded, std::move(unitId)) {}
    void ClearEvents() override;
};

}  // namespace Engine::Ads
