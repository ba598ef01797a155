// A physics body. Dynamic bodies are moved by the simulation; kinematic ones stay where code puts
// them (the game freezes a vehicle by making it kinematic). Setting the object's placement by
// code teleports the body and clears its velocity.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Engine {

class Rigidbody : public ComponentOf<Rigidbody, Component> {
  public:
    float mass = 1.0f;

    bool IsKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    Vec3 Velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(Vec3 velocity);

  private:
    bool kinematic_ = false;
};

}  // namespace Engine
