/*
 * Keeps one process-wide event and raises it through AdsSdk::Dispatch, so handlers run in the
 * network's event context, or inside Report itself when no network is installed.
 */
#include "platform/ads_sdk/app_state_notice.h"

#include "platform/ads_sdk/ads_sdk.h"

namespace Engine::Ads {
namespace {
AdEvent<AppState>& Changed() {
    // Constructed on first use, so a subscriber that runs during static initialisation still finds
    // it ready.
    static AdEvent<AppState> event;
    return event;
}
}  // namespace

Subscription AppStateNotice::Subscribe(std::function<void(const AppState&)> handler) {
    return Changed().Subscribe(std::move(handler));
}

void AppStateNotice::Unsubscribe(Subscription subscription) {
    Changed().Unsubscribe(subscription);
}

size_t AppStateNotice::SubscriberCount() {
    return Changed().HandlerCount();
}

void AppStateNotice::Report(AppState state) {
    AdsSdk::Dispatch([state] { Changed().Raise(state); });
}

}  // namespace Engine::Ads
