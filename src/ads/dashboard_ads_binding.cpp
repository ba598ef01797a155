/*
 * Listens to the dashboard's onShowInterstitial event while enabled and passes it on to
 * DashboardAds.
 */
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
    // Remembered so that OnDisabled removes the listener from this dashboard even if the public
    // reference has since changed.
    bound_.dashboard = dashboard;
    bound_.listener = dashboard->onShowInterstitial.AddListener([this] {
        if (ads)
            ads->ShowInterstitial();
    });
}

void DashboardAdsBinding::OnDisabled() {
    if (bound_.dashboard)
        bound_.dashboard->onShowInterstitial.RemoveListener(bound_.listener);
    bound_ = Binding{};
}

}  // namespace Zelqor::Ads
