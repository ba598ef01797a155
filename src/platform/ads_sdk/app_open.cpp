/*
 * Loads an app-open ad and, when it is shown, relays what the network reports to the ad's public
 * events.
 */
#include "platform/ads_sdk/app_open.h"

#include "platform/ads_sdk/ads_sdk.h"

namespace Engine::Ads {

void AppOpen::Load(std::string unitId, ScreenOrientation orientation, const AdRequest& request,
                   LoadCompletion done) {
    // The constructor is private, so std::make_shared could not call it.
    std::shared_ptr<AppOpen> ad(new AppOpen(std::move(unitId)));
    ad->StartLoad(request, orientation, Hold::UntilDone, HandTo<AppOpen>(std::move(done)));
}

void AppOpen::Show() {
    if (!TakeForShow()) {
        auto failed = Relay(&AppOpen::FailedToPresentFullScreenContent);
        // Handed to Dispatch so that handlers hear this failure in the network's event context,
        // like one the network reports; with no network it runs at once, inside Show.
        AdsSdk::Dispatch([failed] { failed(AdError{1, "The app-open ad is not loaded."}); });
        return;
    }
    // The earned function stays empty, since this format has no reward event; the network skips
    // empty functions.
    ShowListener listener;
    listener.presented = Relay(&AppOpen::PresentedFullScreenContent);
    listener.impression = Relay(&AppOpen::RecordedImpression);
    listener.paid = Relay(&AppOpen::Paid);
    listener.dismissed = Relay(&AppOpen::DismissedFullScreenContent);
    listener.failed = Relay(&AppOpen::FailedToPresentFullScreenContent);
    AdsSdk::Show(Format(), UnitId(), std::move(listener));
}

// Every event the class declares is listed here, so a new one needs its own line.
void AppOpen::ClearEvents() {
    DismissedFullScreenContent.Clear();
    FailedToPresentFullScreenContent.Clear();
    PresentedFullScreenContent.Clear();
    RecordedImpression.Clear();
    Paid.Clear();
}

}  // namespace Engine::Ads
