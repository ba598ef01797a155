// The one operation the game adds to the vehicle package's in-game dashboard: its interstitial
// control is bound to ShowInterstitial on this component, next to the dashboard.
#pragma once

#include "ads/ad_manager.h"
#include "platform/core/component.h"

namespace Zelqor::Ads {

class DashboardAds : public Engine::ComponentOf<DashboardAds> {
  public:
    void ShowInterstitial() { AdManager::InsterstitialGoster(); }
};

}  // namespace Zelqor::Ads
