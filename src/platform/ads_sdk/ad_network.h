// The network behind the ads SDK. The ad formats talk only to this interface; the local test
// network (local/local_ad_network.h) implements it, and an adapter to a real network would too.
//
// Threading: every member may be called from any thread. Completions and listener functions run
// in the network's event context (Dispatch), never inside a call that made them, except for the
// consent completions, which go to the main loop.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/consent.h"

namespace Engine::Ads {

struct LoadOrder {
    AdFormat format = AdFormat::Banner;
    std::string unitId;
    AdRequest request;
    // Sent with app-open loads only.
    std::optional<ScreenOrientation> orientation;
};

// Receives no error when the ad has loaded.
using LoadDone = std::function<void(std::optional<AdError>)>;

// What happens to a full-screen ad once it is asked to show; empty functions are skipped.
struct ShowListener {
    std::function<void()> presented;
    std::function<void()> impression;
    std::function<void(const PaidValue&)> paid;
    std::function<void(const Reward&)> earned;
    std::function<void()> dismissed;
    std::function<void(const AdError&)> failed;
};

struct BannerState {
    uint64_t id = 0;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
    bool loaded = false;
    bool visible = false;
    bool destroyed = false;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void Load(LoadOrder order, LoadDone done) = 0;
    virtual void Show(AdFormat format, const std::string& unitId, ShowListener listener) = 0;
    // A banner was created, loaded, shown, hidden or destroyed.
    virtual void UpdateBanner(const BannerState& state) = 0;
    // Runs fn in the event context.
    virtual void Dispatch(std::function<void()> fn) = 0;

    virtual void UpdateConsent(const ConsentRequestParameters& parameters,
                               ConsentCompletion done) = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual void LoadConsentForm(ConsentCompletion done) = 0;
    virtual void ShowConsentForm(ConsentCompletion done) = 0;

    // Once per frame, on the main loop, with the real time since start.
    virtual void OnFrame(float /*realtimeSinceStartup*/) {}
    // Ends the event context; nothing is raised afterwards.
    virtual void Stop() {}
};

}  // namespace Engine::Ads
