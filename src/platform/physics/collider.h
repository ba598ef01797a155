// Colliders: shapes on scene objects, solid or trigger. A collider carries its object's tag.
//
// A collider takes part in the simulation while it is active-and-enabled and the world has a
// PhysicsWorld module; without one it is plain data. It moves with the nearest active-and-enabled
// Rigidbody on its object or an ancestor (solid colliders form that body's shape, triggers ride
// along), or is static without one. Sizes are in the object's local units, scaled by its scale.
// Keep a box under about 1 km a side and tile anything larger: Bullet's ray and overlap tests
// lose precision on bigger shapes.
//
// Trigger contacts. For each (trigger, collider) pair, after the simulation step:
//   OnTriggerEnter(other)  once, in the first step the two shapes overlap;
//   OnTriggerStay(other)   in every later step while they still overlap;
//   OnTriggerLeave(other)  once, in the first step they no longer overlap.
// They go to every active-and-enabled behaviour on both colliders' objects, each told the other
// collider. A pair counts only when at least one side moves with a Rigidbody (kinematic ones
// too), as the town's static volumes never report each other; colliders on one body never pair.
// Overlap is tested on the exact shapes, not their bounding boxes.
// Switching a collider off (it, its object or an ancestor) or destroying it ends its pairs
// without a leave; switched on again while overlapping, that is a new enter.
// Within a step, leaves come first, then enters and stays, each in the order the colliders were
// first switched on; both sides are re-checked before every delivery, so a callback may switch
// off or destroy anything.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_cloned.h"

namespace Engine {

class Rigidbody;
class PhysicsWorld;
namespace PhysicsDetail {
struct ColliderEntry;
class ContactDeliverer;
}  // namespace PhysicsDetail

// What the simulation builds for a collider, in its object's local units.
struct ColliderShape {
    enum class Kind { Box, Sphere };
    Kind kind = Kind::Box;
    Vec3 center{};
    // Box: full extents.
    Vec3 size{1, 1, 1};
    // Sphere.
    float radius = 0.5f;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Component {
  public:
    ~Collider() override;

    // Changing it at run time takes effect at the next physics step.
    bool isTrigger = false;

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    // The body this collider moves with: the nearest active-and-enabled Rigidbody on its object or
    // an ancestor, or none.
    Rigidbody* AttachedRigidbody() const;

    virtual ColliderShape Shape() const = 0;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    friend class PhysicsWorld;
    friend class PhysicsDetail::ContactDeliverer;
    // Its part in the simulation; a copy joins on its own when it is switched on.
    struct Simulation {
        PhysicsDetail::ColliderEntry* entry = nullptr;
        PhysicsWorld* physics = nullptr;
        // Set on the first registration and kept, so the order of contact reports stays the
        // same when a collider is switched off and on.
        uint64_t reportOrder = 0;
    };
    NotCloned<Simulation> simulation_;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};

    ColliderShape Shape() const override { return {ColliderShape::Kind::Box, center, size, 0.0f}; }
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
  public:
    Vec3 center{};
    float radius = 0.5f;

    ColliderShape Shape() const override {
        return {ColliderShape::Kind::Sphere, center, {}, radius};
    }
};

}  // namespace Engine
