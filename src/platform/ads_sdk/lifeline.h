// A line from SDK handlers back to the component that subscribed them. Handlers may run on a
// worker thread at any time, also while the main loop destroys their owner: the owner cuts the
// line before it goes, and a handler that is inside With() holds the owner's destruction back
// until it returns. Handlers keep the line by shared_ptr; the owner keeps one too.
#pragma once

#include <memory>
#include <mutex>

namespace Engine::Ads {

template <class T>
class Lifeline {
  public:
    explicit Lifeline(T& owner) : owner_(&owner) {}
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    static std::shared_ptr<Lifeline> To(T& owner) { return std::make_shared<Lifeline>(owner); }

    // Runs fn(owner) unless the line is cut; answers whether it ran. May nest.
    template <class Fn>
    bool With(Fn&& fn) {
        std::lock_guard lock(mutex_);
        if (!owner_)
            return false;
        fn(*owner_);
        return true;
    }

    // After this returns no handler reaches the owner any more.
    void Cut() {
        std::lock_guard lock(mutex_);
        owner_ = nullptr;
    }

  private:
    std::recursive_mutex mutex_;
    T* owner_;
};

}  // namespace Engine::Ads
