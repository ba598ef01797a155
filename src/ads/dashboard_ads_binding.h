// Connects the vehicle dashboard's interstitial control to the game's ad manager: when the
// dashboard's ShowInterstitial runs (its button is clicked), DashboardAds shows the interstitial.
// The vehicle package cannot name the game's ads, so the connection is made from this side.
//
// In a scene: put it next to the Dashboard and the DashboardAds on the dashboard's object; the
// two references then find them there. Either may also be set to components elsewhere.
#pragma once

#include "ads/dashboard_ads.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/vehicle/dashboard.h"

namespace Zelqor::Ads {

class DashboardAdsBinding : public Engine::ComponentOf<DashboardAdsBinding, Engine::Behaviour> {
  public:
    DashboardAdsBinding() = default;
    DashboardAdsBinding(const DashboardAdsBinding& other)
        : Engine::ComponentOf<DashboardAdsBinding, Engine::Behaviour>(other),
          dashboard(other.dashboard),
          ads(other.ads) {}

    // None: the one on this object.
    Engine::Ref<Engine::Vehicle::Dashboard> dashboard;
    Engine::Ref<DashboardAds> ads;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    Engine::Ref<Engine::Vehicle::Dashboard> bound_;
    Engine::ListenerId listener_;
};

}  // namespace Zelqor::Ads
