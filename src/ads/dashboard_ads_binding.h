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
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "platform/vehicle/dashboard.h"

namespace Zelqor::Ads {

class DashboardAdsBinding : public Engine::ComponentOf<DashboardAdsBinding, Engine::Behaviour> {
  public:
    // None: the one on this object.
    Engine::Ref<Engine::Vehicle::Dashboard> dashboard;
    Engine::Ref<DashboardAds> ads;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // The dashboard listened to while switched on; a copy binds on its own.
    struct Binding {
        Engine::Ref<Engine::Vehicle::Dashboard> dashboard;
        Engine::ListenerId listener;
    };
    Engine::NotCloned<Binding> bound_;
};

}  // namespace Zelqor::Ads
