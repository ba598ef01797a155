// A list of handlers raised together, as the driving camera's ModeChanged. Handlers are added
// and removed by their owners (add when switched on, remove when switched off); one removed
// while the event is being raised is not called afterwards.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::Vehicle {

template <class... Args>
class Event {
  public:
    using Handler = std::function<void(Args...)>;
    // Names one added handler; 0 is never given out.
    using Token = uint64_t;

    Token Add(Handler handler) {
        handlers_.emplace_back(next_, std::move(handler));
        return next_++;
    }

    void Remove(Token token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }

    void Raise(Args... args) {
        // A handler may add or remove handlers: run over a copy, checking each is still there.
        const auto handlers = handlers_;
        for (const auto& [token, handler] : handlers) {
            if (Contains(token))
                handler(args...);
        }
    }

    size_t Count() const { return handlers_.size(); }

  private:
    bool Contains(Token token) const {
        return std::any_of(handlers_.begin(), handlers_.end(),
                           [token](const auto& h) { return h.first == token; });
    }

    std::vector<std::pair<Token, Handler>> handlers_;
    Token next_ = 1;
};

}  // namespace Engine::Vehicle
