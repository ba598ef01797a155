// A full-screen ad shown between screens.
#pragma once

#include <memory>
#include <string>

#include "platform/ads_sdk/full_screen_ad.h"

namespace Engine::Ads {

class Interstitial : public FullScreenAd {
  public:
    static std::shared_ptr<Interstitial> Create(std::string unitId);

    // The player closed the ad.
    AdEvent<> Closed;

    void Load(const AdRequest& request);
    // Does nothing unless the ad is loaded.
    void Show();

  private:
    explicit Interstitial(std::string unitId)
        : FullScreenAd(AdFormat::Interstitial, std::move(unitId)) {}
    void ClearEvents() override { Closed.Clear(); }
};

}  // namespace Engine::Ads
