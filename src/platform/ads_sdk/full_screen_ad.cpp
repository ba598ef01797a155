/*
 * Carries an ad from a load request to the one show it allows, using a generation number to tell
 * the current load from older ones.
 */
#include "platform/ads_sdk/full_screen_ad.h"

#include "platform/ads_sdk/ads_sdk.h"

namespace Engine::Ads {

void FullScreenAd::Destroy() {
    destroyed_ = true;
    loaded_ = false;
    ClearEvents();
}

void FullScreenAd::StartLoad(AdRequest request, std::optional<ScreenOrientation> orientation,
                             Hold hold, LoadThen then) {
    if (destroyed_)
        return;
    loaded_ = false;
    // Loading twice gives generations 1 and 2; the first answer then carries 1, does not match 2
    // and is ignored.
    const uint64_t generation = ++generation_;
    std::shared_ptr<FullScreenAd> strong = hold == Hold::UntilDone ? shared_from_this() : nullptr;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    AdsSdk::Load({format_, unitId_, std::move(request), orientation},
                 [strong, weak, generation, then = std::move(then)](std::optional<AdError> error) {
                     std::shared_ptr<FullScreenAd> ad = weak.lock();
                     if (!ad || ad->destroyed_ || ad->generation_ != generation)
                         return;
                     if (!error)
                         ad->loaded_ = true;
                     if (then)
                         then(*ad, error);
                 });
}

bool FullScreenAd::TakeForShow() {
    if (destroyed_)
        return false;
    // Reads and clears the flag in one step, so two threads cannot both use up the same load.
    return loaded_.exchange(false);
}

}  // namespace Engine::Ads
