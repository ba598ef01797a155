// What the full-screen formats share: an ad unit, a load state and the end of the ad. An ad
// shows at most once per load; Destroy drops its pending load and every later event.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_event.h"
#include "platform/ads_sdk/ad_network.h"

namespace Engine::Ads {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd() = default;

    AdFormat Format() const { return format_; }
    const std::string& UnitId() const { return unitId_; }
    bool IsLoaded() const { return loaded_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    void Destroy();

  protected:
    FullScreenAd(AdFormat format, std::string unitId)
        : format_(format), unitId_(std::move(unitId)) {}

    enum class Hold { WhileOwned, UntilDone };
    using LoadThen = std::function<void(FullScreenAd& ad, std::optional<AdError> error)>;
    // Starts a load; a load started before is forgotten. then runs in the event context with
    // the outcome, unless the ad was destroyed or loaded anew in between. With UntilDone the
    // pending load keeps the ad alive (nobody else holds it yet).
    void StartLoad(AdRequest request, std::optional<ScreenOrientation> orientation, Hold hold,
                   LoadThen then);
    // Uses up the load; false when the ad is not loaded.
    bool TakeForShow();

    // A LoadThen that hands the loaded ad, as its own type, or the error to done.
    template <class Derived, class Done>
    static LoadThen HandTo(Done done) {
        return [done = std::move(done)](FullScreenAd& loaded, std::optional<AdError> error) {
            if (!done)
                return;
            if (error) {
                done(nullptr, error);
            } else {
                done(std::static_pointer_cast<Derived>(loaded.shared_from_this()), std::nullopt);
            }
        };
    }

    // A listener function that raises event on this ad unless it has been destroyed. The ad
    // stays alive while the network holds the function, i.e. while it is on screen.
    template <class Derived, class... A>
    std::function<void(const A&...)> Relay(AdEvent<A...> Derived::*event) {
        std::shared_ptr<FullScreenAd> self = shared_from_this();
        return [self, event](const A&... args) {
            if (self->destroyed_)
                return;
            (static_cast<Derived&>(*self).*event).Raise(args...);
        };
    }

    // Removes the handlers of the derived format's events.
    virtual void ClearEvents() = 0;

  private:
    const AdFormat format_;
    const std::string unitId_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> destroyed_{false};
    std::atomic<uint64_t> generation_{0};
};

}  // namespace Engine::Ads
