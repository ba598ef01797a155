// A banner strip at a fixed place on the screen. Showing it before its load has finished puts
// it on screen as soon as it has loaded.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "platform/ads_sdk/ad_network.h"

namespace Engine::Ads {

class Banner : public std::enable_shared_from_this<Banner> {
  public:
    static std::shared_ptr<Banner> Create(std::string unitId, AdSize size, AdPosition position);
    Banner(const Banner&) = delete;
    Banner& operator=(const Banner&) = delete;

    void Load(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    BannerState State() const;
    bool IsLoaded() const { return State().loaded; }
    bool IsVisible() const { return State().visible; }

  private:
    Banner(std::string unitId, AdSize size, AdPosition position);
    // Changes the state under the lock, then tells the network.
    template <class Fn>
    void Change(Fn&& fn);

    mutable std::mutex mutex_;
    BannerState state_;
    uint64_t generation_ = 0;
};

}  // namespace Engine::Ads
