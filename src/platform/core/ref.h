// Weak references to scene objects and components. A reference to something destroyed reads as
// empty at once (destroying expires it before memory goes away), so gameplay code can test a
// reference the way it tests for "none".
//
// Cloning follows every Ref on its own: when an object is cloned, each Ref its components hold
// (a field, a member of a struct, an element of an array or a container) that points into the
// cloned hierarchy points at the matching part of the copy. A component declares nothing for
// this; it only has to hold its scene references as Refs, because a plain pointer is not
// followed. To be pointed at a copy, a Ref<T> has to know T whole: a file that makes or copies
// one (a component's own source file, and one that adds such a component to an object) includes
// T's header, not only a declaration of T.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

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

// A Ref of any type, as cloning sees it.
class AnyRef {
  public:
    // What the reference points to now; none when it is empty or its target is gone.
    Lifetime* Target() const { return target_(ref_); }
    // Points the reference at target when target is of a type it can refer to; false otherwise.
    bool PointAt(Lifetime& target) const { return pointAt_(ref_, target); }
    // Where the reference itself lives.
    const void* Address() const { return ref_; }

  private:
    template <class T>
    friend class Ref;
    AnyRef(void* ref, Lifetime* (*target)(const void*), bool (*pointAt)(void*, Lifetime&))
        : ref_(ref), target_(target), pointAt_(pointAt) {}

    void* ref_;
    Lifetime* (*target_)(const void*);
    bool (*pointAt_)(void*, Lifetime&);
};

// Notes the Refs made on this thread while NoteWhile runs, and lets a noted Ref go when it is
// destroyed, so that what it holds are references that exist. Cloning notes the copying of each
// component and afterwards points the noted references into the copy (World::Instantiate).
class RefRecording {
  public:
    RefRecording();
    ~RefRecording();
    RefRecording(const RefRecording&) = delete;
    RefRecording& operator=(const RefRecording&) = delete;

    // Notes the references made while make runs.
    template <class Make>
    void NoteWhile(Make&& make) {
        const bool wasNoting = noting_;
        noting_ = true;
        make();
        noting_ = wasNoting;
    }

    // The noted references that still exist, in no particular order.
    std::vector<AnyRef> Noted() const;

  private:
    template <class T>
    friend class Ref;
    static void Made(const AnyRef& ref);
    static void Gone(const void* ref);

    // The recording opened last on this thread; it keeps the one opened before it in outer_.
    static inline thread_local RefRecording* innermost_ = nullptr;
    RefRecording* outer_;
    bool noting_ = false;
    std::unordered_map<const void*, AnyRef> noted_;
};

template <class T>
class Ref {
  public:
    Ref() { Made(); }
    Ref(std::nullptr_t) { Made(); }
    Ref(T* target) : target_(target) {
        if (target)
            token_ = target->AliveToken();
        Made();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& other) : target_(other.target_), token_(other.token_) { Made(); }
    Ref(Ref&& other) noexcept : target_(other.target_), token_(std::move(other.token_)) { Made(); }
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    ~Ref() {
        if (RefRecording::innermost_)
            RefRecording::Gone(this);
    }

    T* Get() const { return token_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

  private:
    void Made() {
        if (RefRecording::innermost_)
            RefRecording::Made(AnyRef(this, &TargetOf, &PointAt));
    }
    static Lifetime* TargetOf(const void* self) {
        static_assert(
            requires { sizeof(T); },
            "a Ref<T> is made or copied here without T's header: see the top of ref.h");
        return static_cast<const Ref*>(self)->Get();
    }
    static bool PointAt(void* self, Lifetime& target) {
        T* typed = dynamic_cast<T*>(&target);
        if (typed)
            *static_cast<Ref*>(self) = Ref(typed);
        return typed != nullptr;
    }

    T* target_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace Engine
