/*
 * Loads an ad that reaches the caller through the completion, then shows it once: TakeForShow must
 * succeed before the reward listener goes to AdsSdk.
 */
#include "platform/ads_sdk/rewarded_interstitial.h"

#include "platform/ads_sdk/ads_sdk.h"
#include "platform/core/log.h"

namespace Engine::Ads {

void RewardedInterstitial::Load(std::string unitId, const AdRequest& request, LoadCompletion done) {
    std::shared_ptr<RewardedInterstitial> ad(new RewardedInterstitial(std::move(unitId)));
    ad->StartLoad(request, std::nullopt, Hold::UntilDone,
                  HandTo<RewardedInterstitial>(std::move(done)));
}

void RewardedInterstitial::Show(RewardFunction onReward) {
    if (!TakeForShow()) {
        Log::Warning("ads: this rewarded interstitial is not loaded or was shown already");
        return;
    }
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    ShowListener listener;
    // Holding self keeps the ad alive until the listener is released. IsDestroyed is checked when
    // the reward arrives, so destroying the ad meanwhile suppresses the callback.
    listener.earned = [self, onReward = std::move(onReward)](const Reward& reward) {
        if (!self->IsDestroyed() && onReward)
            onReward(reward);
    };
    AdsSdk::Show(Format(), UnitId(), std::move(listener));
}

}  // namespace Engine::Ads
