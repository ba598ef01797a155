/*
 * Combines a component's own flag with its object's activity into one effective state, and runs
 * the lifecycle hooks only when that state changes. RefreshState does the comparing; behaviours
 * also join or leave the world's lists there, and pass their routines to the world.
 */
#include "platform/core/component.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Engine {

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Before attachment only the flag is stored; RefreshState reads it once there is an object.
    if (!object_)
        return;
    if (object_->GetWorld().Building())
        object_->GetWorld().RefreshWhenBuilt(*object_);
    else
        RefreshState();
}

// Brings the lifecycle in line with the object's state: created on first activity, then
// enabled or disabled when the effective state changes.
void Component::RefreshState() {
    if (destroyed_ || !object_)
        return;
    bool active = object_->ActiveInHierarchy();
    if (active && !created_) {
        // Set before the hook, since an OnCreated that calls SetEnabled can re-enter this method
        // and would otherwise be run again.
        created_ = true;
        OnCreated();
        // OnCreated may have destroyed the component or switched its object off, so both are
        // checked afresh.
        if (!IsAlive())
            return;
        active = object_->ActiveInHierarchy();
    }
    bool want = active && enabled_ && created_;
    if (want && !effective_) {
        // Also set before the hook: if OnEnabled disables the component, the nested call sees it
        // as effective and runs OnDisabled.
        effective_ = true;
        RegisterEffective(true);
        OnEnabled();
    } else if (!want && effective_) {
        effective_ = false;
        RegisterEffective(false);
        OnDisabled();
    }
}

void Component::RunDestroyed() {
    if (destroyed_)
        return;
    // Set first so that a nested call returns at once. OnDisabled is not run from here, so it has
    // to come earlier.
    destroyed_ = true;
    if (created_)
        OnDestroyed();
    Expire();
}

Behaviour::~Behaviour() = default;

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    GetWorld().Routines().Stop(handle);
}

void Behaviour::StopAllRoutines() {
    GetWorld().Routines().StopAllOf(*this);
}

bool Behaviour::IsRoutineRunning(RoutineHandle handle) const {
    return GetWorld().Routines().IsRunning(handle);
}

Engine::Time& Behaviour::Time() const {
    return GetWorld().Time();
}

void Behaviour::RegisterEffective(bool effective) {
    if (effective) {
        GetWorld().RegisterBehaviour(*this);
    } else {
        GetWorld().UnregisterBehaviour(*this);
    }
}

}  // namespace Engine
