#include "ads/dashboard_ads_binding.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Zelqor::Ads {

void DashboardAdsBinding::OnEnabled() {
    if (!dashboard)
        dashboard = Object().GetComponent<Engine::Vehicle::Dashboard>();
    if (!ads)
        ads = Object().GetComponent<DashboardAds>();
    if (!dashboard)
        return;
    bound_ = dashboard;
    listener_ = bound_->onShowInterstitial.AddListener([this] {
        if (ads)
            ads->ShowInterstitial();
    });
}

void DashboardAdsBinding::OnDisabled() {
    if (bound_)
        bound_->onShowInterstitial.RemoveListener(listener_);
    bound_.Reset();
    listener_ = {};
}

}  // namespace Zelqor::Ads
