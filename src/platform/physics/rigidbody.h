// A physics body. Dynamic bodies are moved by the simulation; kinematic ones stay where code puts
// them (the game freezes a vehicle by making it kinematic). Setting the object's placement by
// code teleports the body and clears its velocity.
//
// The body's shape is made of the solid colliders on its object and its descendants (down to the
// next Rigidbody). After every physics step a dynamic body writes its placement back to its
// object's transform; code that moves the object (or an ancestor) in between is seen as a
// teleport at the next step.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_cloned.h"

namespace Engine {

class PhysicsWorld;
namespace PhysicsDetail {
struct BodyEntry;
}

class Rigidbody : public ComponentOf<Rigidbody, Component> {
  public:
    ~Rigidbody() override;

    // Kilograms; changes take effect at the next physics step.
    float mass = 1.0f;
    // In the object's local units, from its origin. A low centre of mass keeps a vehicle upright.
    Vec3 centerOfMass{};

    bool IsKinematic() const { return kinematic_; }
    // Takes effect at once; either way the body's velocity is cleared.
    void SetKinematic(bool kinematic);
    // Metres per second; zero while kinematic. Set before the body is in the simulation, the
    // velocity is kept and applied when it joins.
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second about the world axes.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

    // The sum of the contact impulses (newton seconds) the body took in the last physics step:
    // how hard it hit something.
    float LastContactImpulse() const { return simulation_.lastContactImpulse; }

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class PhysicsWorld;
    bool kinematic_ = false;
    // Its motion and its part in the simulation; a copy has the kinematic flag, not these.
    struct Simulation {
        Vec3 velocity{};
        Vec3 angularVelocity{};
        float lastContactImpulse = 0.0f;
        PhysicsDetail::BodyEntry* entry = nullptr;
        PhysicsWorld* physics = nullptr;
    };
    NotCloned<Simulation> simulation_;
};

}  // namespace Engine
