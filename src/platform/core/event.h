// A list of handlers raised together: button clicks, the game's state and mode changes, camera
// mode changes. Handlers run synchronously, in the order they were added.
//
//   Engine::Event<int> changed;
//   auto id = changed.AddListener([](int v) { ... });
//   changed.Invoke(3);
//   changed.RemoveListener(id);
//
// Raising is safe against handlers that change the list: a handler added while the event is
// being raised first runs on the next Invoke, and a handler removed while it is being raised is
// not called any more, not even later in the same Invoke.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Engine {

// Names one added handler; stays safe to use after the handler has been removed.
struct ListenerId {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(ListenerId, ListenerId) = default;
};

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;

    ListenerId AddListener(Handler handler) {
        ListenerId id{nextId_++};
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }

    // Returns whether the handler was still there.
    bool RemoveListener(ListenerId id) {
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [id](const Entry& e) { return e.id == id; });
        if (it == entries_.end())
            return false;
        entries_.erase(it);
        return true;
    }

    void RemoveAllListeners() { entries_.clear(); }
    size_t ListenerCount() const { return entries_.size(); }
    bool HasListener(ListenerId id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const Entry& e) { return e.id == id; });
    }

    void Invoke(Args... args) const {
        // A copy, because handlers may add or remove handlers (their own included).
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& entry : snapshot) {
            if (HasListener(entry.id))
                (*entry.handler)(args...);
        }
    }

  private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace Engine
