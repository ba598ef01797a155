// Inside the physics module: what the simulation keeps for each collider and body, the Bullet
// world itself, and conversions between our math types and Bullet's. Not for gameplay code.
#pragma once

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/physics/collider.h"

namespace Engine {
class Rigidbody;
}

namespace Engine::PhysicsDetail {

inline btVector3 ToBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
inline Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quat FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Broadphase groups. Static solids and static triggers never pair with each other, so the town's
// hundreds of volumes cost nothing until something moving comes near.
enum FilterGroup : int {
    kBodyGroup = btBroadphaseProxy::DefaultFilter,
    kStaticGroup = btBroadphaseProxy::StaticFilter,
    kStaticTriggerGroup = 64,
    kRidingTriggerGroup = 128,
};
inline constexpr int kAllGroups = btBroadphaseProxy::AllFilter;
inline constexpr int kStaticMask = kAllGroups ^ kStaticGroup ^ kStaticTriggerGroup;
inline constexpr int kStaticTriggerMask = kBodyGroup | kRidingTriggerGroup;

// What a Bullet collision object stands for, in its user index.
enum ObjectKind : int { kNoKind = 0, kColliderObject = 1, kBodyObject = 2 };

struct BodyEntry;

struct ColliderEntry {
    Collider* collider = nullptr;
    // The collider's place in the order of contact reports.
    uint64_t order = 0;
    // Changes with every registration, so a delivery planned for an earlier one is dropped.
    uint64_t registration = 0;
    BodyEntry* body = nullptr;
    // What the shape was built from; a change rebuilds it.
    ColliderShape shape;
    Vec3 scale{1, 1, 1};
    bool trigger = false;
    bool placed = false;
    std::unique_ptr<btCollisionShape> btShape;
    // Static solids and all triggers have an object of their own in the world. A solid on a body
    // is a child of the body's compound shape; its object here stays out of the world and serves
    // only the exact trigger test.
    std::unique_ptr<btCollisionObject> object;
    bool inWorld = false;
    // Solids on a body: the shape's placement in the body's frame.
    btTransform inBody = btTransform::getIdentity();
    uint64_t seenVersion = ~uint64_t{0};
};

struct BodyEntry {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    btEmptyShape empty;
    // Solid colliders in compound child order, and triggers riding along.
    std::vector<ColliderEntry*> solids;
    std::vector<ColliderEntry*> triggers;
    bool shapeDirty = true;
    bool inWorld = false;
    bool kinematicInWorld = false;
    float builtMass = -1.0f;
    Vec3 builtCenterOfMass{};
    uint64_t seenVersion = ~uint64_t{0};
    float contactImpulse = 0.0f;
};

// A Bullet world whose dispatcher skips the narrow phase for pairs with a trigger: triggers get
// their own exact test after the step, and no contact manifold is built for them.
class TriggerAwareDispatcher : public btCollisionDispatcher {
  public:
    using btCollisionDispatcher::btCollisionDispatcher;
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (!a->hasContactResponse() || !b->hasContactResponse())
            return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

struct Simulation {
    btDefaultCollisionConfiguration configuration;
    TriggerAwareDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
};

}  // namespace Engine::PhysicsDetail
