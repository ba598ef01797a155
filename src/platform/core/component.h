// Components and behaviours: the parts attached to scene objects, and the lifecycle the engine
// drives them through.
//
// Lifecycle of every component, in this order:
//   OnCreated    once, when its object is first active in the hierarchy (at creation, or at its
//                first activation when created inactive). Runs whether or not the component is
//                enabled. Fields set by the scene builder are already in place.
//   OnEnabled    right after OnCreated when the component is enabled, and each time it becomes
//                active-and-enabled again.
//   OnDisabled   when it stops being active-and-enabled: it or its object (or an ancestor) is
//                switched off, and before destruction.
//   OnDestroyed  once, after OnDisabled, when it or its object is destroyed; only for components
//                whose OnCreated ran.
// Behaviours add the frame hooks, called only while active-and-enabled:
//   OnFirstFrame   once, before the first OnPhysicsStep or OnFrame. For the objects of a scene
//                  being loaded, every OnCreated/OnEnabled of the scene runs before any of these.
//   OnPhysicsStep  each fixed physics step, before the simulation; then trigger contacts.
//   OnFrame        every frame, after the physics steps.
//   (timed routines resume here, then tweens)
//   OnLateFrame    every frame after routines and tweens (camera follow).
// OnApplicationPause and OnApplicationQuit reach every live behaviour whose OnCreated ran, enabled
// or not.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/ref.h"
#include "platform/core/routine.h"

namespace Engine {

class SceneObject;
class Collider;
class World;
struct Time;

class Component : public Lifetime {
  public:
    Component() = default;
    // Copies settings only; the copy belongs to no object until it is attached.
    Component(const Component& other) : Lifetime(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    SceneObject& Object() const { return *object_; }
    World& GetWorld() const;

    // The component's own flag, apart from whether its object is active.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Active-and-enabled: the state OnEnabled/OnDisabled report.
    bool IsActiveAndEnabled() const { return effective_; }
    bool WasCreated() const { return created_; }

    virtual std::unique_ptr<Component> Clone() const = 0;

  protected:
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}

  private:
    friend class SceneObject;
    friend class World;
    virtual void RegisterEffective(bool) {}
    void RefreshState();
    void RunDestroyed();

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool effective_ = false;
    bool destroyed_ = false;
};

class Behaviour : public Component {
  public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) {}
    ~Behaviour() override;

    // Timed routines belong to this behaviour: they stop when its object leaves the active
    // hierarchy or it is destroyed, but not when only the behaviour is disabled.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    Engine::Time& Time() const;

    virtual void OnFirstFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerLeave(Collider& /*other*/) {}

    bool HasRunFirstFrame() const { return firstFrameDone_; }

    // The per-step hooks, in the order a frame calls them. Each names both its bit in
    // OverriddenHooks and the world's list of the behaviours that have it.
    enum Hook : uint8_t { kPhysicsStepHook, kFrameHook, kLateFrameHook, kHookCount };
    static constexpr uint8_t HookBit(Hook hook) { return static_cast<uint8_t>(1u << hook); }
    // The per-step hooks a behaviour type overrides, as bits; the world calls only those.
    virtual uint8_t OverriddenHooks() const {
        return HookBit(kPhysicsStepHook) | HookBit(kFrameHook) | HookBit(kLateFrameHook);
    }

  private:
    friend class World;
    void RegisterEffective(bool effective) override;

    bool firstFrameDone_ = false;
    // Where this behaviour stands in each of the world's hook lists; -1 when not in it.
    std::array<int, kHookCount> hookSlots_{-1, -1, -1};
};

template <class Derived, class Base, bool = std::is_base_of_v<Behaviour, Base>>
class ComponentOfImpl : public Base {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

template <class Derived, class Base>
class ComponentOfImpl<Derived, Base, true> : public Base {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
    uint8_t OverriddenHooks() const override {
        using Plain = void (Behaviour::*)();
        uint8_t hooks = 0;
        if (!std::is_same_v<decltype(&Derived::OnPhysicsStep), Plain>)
            hooks |= Behaviour::HookBit(Behaviour::kPhysicsStepHook);
        if (!std::is_same_v<decltype(&Derived::OnFrame), Plain>)
            hooks |= Behaviour::HookBit(Behaviour::kFrameHook);
        if (!std::is_same_v<decltype(&Derived::OnLateFrame), Plain>)
            hooks |= Behaviour::HookBit(Behaviour::kLateFrameHook);
        return hooks;
    }
};

// Gives a component type its copy for cloning and tells the world which per-step hooks it has:
// class Foo : public ComponentOf<Foo> (a behaviour) or ComponentOf<Foo, Component> (data only).
// The type named first must be the most derived one.
template <class Derived, class Base = Behaviour>
using ComponentOf = ComponentOfImpl<Derived, Base>;

}  // namespace Engine
