/*
 * Keeps a banner's state under a mutex and sends the network a complete copy after creation and
 * after each change. Showing, hiding, destroying and a successful load all go through Change.
 * Destruction is final: later changes and loads are ignored.
 */
#include "platform/ads_sdk/banner.h"

#include "platform/ads_sdk/ads_sdk.h"

namespace Engine::Ads {
namespace {
// Atomic, so banners created on different threads get distinct ids; the first gets 1, and 0
// remains the value of an unset BannerState.
std::atomic<uint64_t> g_nextBannerId{1};
}  // namespace

std::shared_ptr<Banner> Banner::Create(std::string unitId, AdSize size, AdPosition position) {
    std::shared_ptr<Banner> banner(new Banner(std::move(unitId), size, position));
    AdsSdk::UpdateBanner(banner->State());
    return banner;
}

Banner::Banner(std::string unitId, AdSize size, AdPosition position) {
    state_.id = g_nextBannerId++;
    state_.unitId = std::move(unitId);
    state_.size = size;
    state_.position = position;
}

// Runs fn with the mutex held, so fn must not call State or anything else that locks it. The
// network gets the copy only after the lock is released, so it may call back into the banner
// without a deadlock.
template <class Fn>
void Banner::Change(Fn&& fn) {
    BannerState now;
    {
        std::lock_guard lock(mutex_);
        if (state_.destroyed)
            return;
        fn(state_);
        now = state_;
    }
    AdsSdk::UpdateBanner(now);
}

void Banner::Load(const AdRequest& request) {
    uint64_t generation = 0;
    std::string unitId;
    {
        std::lock_guard lock(mutex_);
        if (state_.destroyed)
            return;
        // Numbers this load so that a newer one supersedes it: after a second Load generation_ is
        // 2, and the completion that captured 1 no longer marks the banner loaded.
        generation = ++generation_;
        unitId = state_.unitId;
    }
    // A weak reference, so a pending load does not keep alive a banner its owner has dropped.
    std::weak_ptr<Banner> weak = weak_from_this();
    AdsSdk::Load({AdFormat::Banner, unitId, request, std::nullopt},
                 [weak, generation](std::optional<AdError> error) {
                     auto banner = weak.lock();
                     if (!banner || error)
                         return;
                     banner->Change([&](BannerState& s) {
                         // Reading generation_ is guarded here, because Change holds the mutex
                         // around this function.
                         if (banner->generation_ == generation)
                             s.loaded = true;
                     });
                 });
}

void Banner::Show() {
    Change([](BannerState& s) { s.visible = true; });
}

void Banner::Hide() {
    Change([](BannerState& s) { s.visible = false; });
}

void Banner::Destroy() {
    Change([](BannerState& s) {
        s.visible = false;
        s.destroyed = true;
    });
}

BannerState Banner::State() const {
    std::lock_guard lock(mutex_);
    return state_;
}

}  // namespace Engine::Ads
