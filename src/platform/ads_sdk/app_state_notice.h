// The notice that the app moved to the background or back to the foreground. The runtime
// reports it (focus lost or regained, minimised, a phone's lifecycle events); subscribers hear
// it in the SDK's event context, like the ad events.
#pragma once

#include <functional>

#include "platform/ads_sdk/ad_event.h"
#include "platform/ads_sdk/ad_types.h"

namespace Engine::Ads {

class AppStateNotice {
  public:
    static Subscription Subscribe(std::function<void(const AppState&)> handler);
    static void Unsubscribe(Subscription subscription);
    static size_t SubscriberCount();
    static void Report(AppState state);
};

}  // namespace Engine::Ads
