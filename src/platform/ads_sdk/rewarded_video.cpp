/*
 * Reports a reusable ad object's loading and showing through its public events. Load raises Loaded
 * or FailedToLoad, and Show passes the network's callbacks on to the other events through relays.
 */
#include "platform/ads_sdk/rewarded_video.h"

#include "platform/ads_sdk/ads_sdk.h"

namespace Engine::Ads {

std::shared_ptr<RewardedVideo> RewardedVideo::Create(std::string unitId) {
    return std::shared_ptr<RewardedVideo>(new RewardedVideo(std::move(unitId)));
}

void RewardedVideo::Load(const AdRequest& request) {
    StartLoad(request, std::nullopt, Hold::WhileOwned,
              [](FullScreenAd& ad, std::optional<AdError> error) {
                  // The cast holds because StartLoad was called on this RewardedVideo.
                  auto& self = static_cast<RewardedVideo&>(ad);
                  if (error) {
                      self.FailedToLoad.Raise(*error);
                  } else {
                      self.Loaded.Raise();
                  }
              });
}

void RewardedVideo::Show() {
    if (!TakeForShow()) {
        auto failed = Relay(&RewardedVideo::FailedToShow);
        // The failure goes through AdsSdk::Dispatch instead of being raised inside Show, so it
        // takes the SDK's own route to the handlers.
        AdsSdk::Dispatch([failed] { failed(AdError{1, "The rewarded ad is not loaded."}); });
        return;
    }
    ShowListener listener;
    listener.presented = Relay(&RewardedVideo::Opening);
    listener.earned = Relay(&RewardedVideo::UserEarnedReward);
    listener.dismissed = Relay(&RewardedVideo::Closed);
    listener.failed = Relay(&RewardedVideo::FailedToShow);
    AdsSdk::Show(Format(), UnitId(), std::move(listener));
}

// An event added to the class must be cleared here too, or its handlers stay attached.
void RewardedVideo::ClearEvents() {
    UserEarnedReward.Clear();
    Loaded.Clear();
    FailedToLoad.Clear();
    Opening.Clear();
    FailedToShow.Clear();
    Closed.Clear();
}

}  // namespace Engine::Ads
