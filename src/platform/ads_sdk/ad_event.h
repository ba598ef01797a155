// Events of the ads SDK. The network raises them in its event context, which may be a worker
// thread: a handler that touches game state must hand its work to the main loop
// (MainLoopExecutor). Subscribing and raising are safe from any thread; a handler added or
// removed while the event is being raised takes effect from the next raise.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine::Ads {

// Identifies one handler of one event, to remove it again.
struct Subscription {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <class... Args>
class AdEvent {
  public:
    using Handler = std::function<void(const Args&...)>;

    AdEvent() = default;
    AdEvent(const AdEvent&) = delete;
    AdEvent& operator=(const AdEvent&) = delete;

    Subscription Subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        const uint64_t id = nextId_++;
        handlers_.emplace_back(id, std::move(handler));
        return Subscription{id};
    }

    void Unsubscribe(Subscription subscription) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [&](const auto& h) { return h.first == subscription.id; });
    }

    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }

    size_t HandlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }

    // Calls every handler in subscription order, in the calling thread, without holding the
    // event's lock (a handler may subscribe or raise again).
    void Raise(const Args&... args) const {
        std::vector<std::pair<uint64_t, Handler>> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (const auto& [id, handler] : handlers)
            handler(args...);
    }

  private:
    mutable std::mutex mutex_;
    uint64_t nextId_ = 1;
    std::vector<std::pair<uint64_t, Handler>> handlers_;
};

}  // namespace Engine::Ads
