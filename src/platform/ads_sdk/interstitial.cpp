/*
 * Adds loading and showing of one closable ad to the shared full-screen ad logic.
 */
#include "platform/ads_sdk/interstitial.h"

#include "platform/ads_sdk/ads_sdk.h"

namespace Engine::Ads {

std::shared_ptr<Interstitial> Interstitial::Create(std::string unitId) {
    return std::shared_ptr<Interstitial>(new Interstitial(std::move(unitId)));
}

void Interstitial::Load(const AdRequest& request) {
    StartLoad(request, std::nullopt, Hold::WhileOwned, nullptr);
}

void Interstitial::Show() {
    // The load is used up before the network is asked, so another Show needs a new Load.
    if (!TakeForShow())
        return;
    ShowListener listener;
    listener.dismissed = Relay(&Interstitial::Closed);
    AdsSdk::Show(Format(), UnitId(), std::move(listener));
}

}  // namespace Engine::Ads
