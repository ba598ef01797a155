// A full-screen ad for the moment the player brings the app back to the foreground.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/full_screen_ad.h"

namespace Engine::Ads {

class AppOpen : public FullScreenAd {
  public:
    using LoadCompletion = std::function<void(std::shared_ptr<AppOpen>, std::optional<AdError>)>;

    // done runs in the event context with the loaded ad, or with no ad and the error.
    static void Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCompletion done);

    AdEvent<> DismissedFullScreenContent;
    AdEvent<AdError> FailedToPresentFullScreenContent;
    AdEvent<> PresentedFullScreenContent;
    AdEvent<> RecordedImpression;
    AdEvent<PaidValue> Paid;

    // An ad that is not loaded (or was shown already) reports FailedToPresentFullScreenContent.
    void Show();

  private:
    explicit AppOpen(std::string unitId) : FullScreenAd(AdFormat::AppOpen, std::move(unitId)) {}
    void ClearEvents() override;
};

}  // namespace Engine::Ads
