/*
 * Keeps a body's motion readable and settable whether or not it is in the simulation. With an
 * entry, the getters ask Bullet; without one, they return the values stored in simulation_. The
 * setters update the stored values first and then hand the component to its physics world, if it
 * has one.
 */
#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_entries.h"
#include "platform/physics/physics_world.h"

namespace Engine {

using PhysicsDetail::FromBt;

Rigidbody::~Rigidbody() {
    if (simulation_.physics)
        simulation_.physics->Unregister(*this);
}

void Rigidbody::OnEnabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(*this))
        physics->Register(*this);
}

void Rigidbody::OnDisabled() {
    if (simulation_.physics)
        simulation_.physics->Unregister(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic)
        return;
    // ApplyKinematic runs with the flag already switched and both stored velocities at zero.
    // Passing the current value returns above and leaves the motion alone.
    kinematic_ = kinematic;
    simulation_.velocity = {};
    simulation_.angularVelocity = {};
    if (simulation_.physics)
        simulation_.physics->ApplyKinematic(*this);
}

Vec3 Rigidbody::Velocity() const {
    if (kinematic_)
        return {};
    return simulation_.entry ? FromBt(simulation_.entry->body->getLinearVelocity())
                             : simulation_.velocity;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (kinematic_)
        return;
    simulation_.velocity = velocity;
    // The stored spin may be older than Bullet's, so it is refreshed here; otherwise a stale value
    // would sit beside the new velocity.
    simulation_.angularVelocity = AngularVelocity();
    if (simulation_.physics)
        simulation_.physics->SetBodyVelocity(*this);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (kinematic_)
        return {};
    return simulation_.entry ? FromBt(simulation_.entry->body->getAngularVelocity())
                             : simulation_.angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    if (kinematic_)
        return;
    simulation_.angularVelocity = velocity;
    simulation_.velocity = Velocity();
    if (simulation_.physics)
        simulation_.physics->SetBodyVelocity(*this);
}

}  // namespace Engine
