#include "platform/physics/rigidbody.h"

#include "platform/physics/physics_entries.h"
#include "platform/physics/physics_world.h"

namespace Engine {

using PhysicsDetail::FromBt;

Rigidbody::Rigidbody(const Rigidbody& other)
    : ComponentOfImpl<Rigidbody, Component>(other),
      mass(other.mass),
      centerOfMass(other.centerOfMass),
      kinematic_(other.kinematic_) {}

Rigidbody::~Rigidbody() {
    if (physics_)
        physics_->Unregister(*this);
}

void Rigidbody::OnEnabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(*this))
        physics->Register(*this);
}

void Rigidbody::OnDisabled() {
    if (physics_)
        physics_->Unregister(*this);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic_ == kinematic)
        return;
    kinematic_ = kinematic;
    velocity_ = {};
    angularVelocity_ = {};
    if (physics_)
        physics_->ApplyKinematic(*this);
}

Vec3 Rigidbody::Velocity() const {
    if (kinematic_)
        return {};
    return entry_ ? FromBt(entry_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vec3 velocity) {
    if (kinematic_)
        return;
    velocity_ = velocity;
    angularVelocity_ = AngularVelocity();
    if (physics_)
        physics_->SetBodyVelocity(*this);
}

Vec3 Rigidbody::AngularVelocity() const {
    if (kinematic_)
        return {};
    return entry_ ? FromBt(entry_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vec3 velocity) {
    if (kinematic_)
        return;
    angularVelocity_ = velocity;
    velocity_ = Velocity();
    if (physics_)
        physics_->SetBodyVelocity(*this);
}

}  // namespace Engine
