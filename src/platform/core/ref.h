// Weak references to scene objects and components. A reference to something destroyed reads as
// empty at once (destroying expires it before memory goes away), so gameplay code can test a
// reference the way it tests for "none".
#pragma once

#include <memory>

namespace Engine {

// Base of everything a Ref can point to: carries the token that references watch.
class Lifetime {
  public:
    Lifetime() = default;
    Lifetime(const Lifetime&) : alive_(std::make_shared<char>(0)) {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    bool IsAlive() const { return alive_ != nullptr; }
    const std::shared_ptr<char>& AliveToken() const { return alive_; }

  protected:
    void Expire() { alive_.reset(); }

  private:
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target)
            token_ = target->AliveToken();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace Engine
