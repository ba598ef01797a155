// Holds an ad that the SDK's event context and the main loop both reach: a load completion may
// store it from a worker thread while the main loop reads or clears it.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Engine::Ads {

template <class T>
class AdSlot {
  public:
    AdSlot() = default;
    AdSlot(const AdSlot&) = delete;
    AdSlot& operator=(const AdSlot&) = delete;

    std::shared_ptr<T> Get() const {
        std::lock_guard lock(mutex_);
        return ad_;
    }
    void Set(std::shared_ptr<T> ad) {
        std::lock_guard lock(mutex_);
        ad_ = std::move(ad);
    }
    // Empties the slot and hands back what it held.
    std::shared_ptr<T> Take() {
        std::lock_guard lock(mutex_);
        return std::exchange(ad_, nullptr);
    }
    explicit operator bool() const { return Get() != nullptr; }

  private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> ad_;
};

}  // namespace Engine::Ads
