// The physics simulation of a world (Bullet), plugged into the frame loop as a module:
//   world.AddModule<PhysicsWorld>();
// Colliders and bodies join it when they are switched on and leave when they are switched off;
// those already on when the module is added join at once.
//
// One physics step, called by the frame loop after the behaviours' OnPhysicsStep hooks and only
// while the time scale is above 0:
//   1. bring the simulation in line with the scene: colliders and bodies that changed, objects
//      moved by code (teleports), masses and kinematic flags;
//   2. simulate one fixed step;
//   3. write dynamic bodies' placements back to their transforms;
//   4. find the overlapping trigger pairs on the exact shapes and report enter, stay and leave.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/world.h"

class btDiscreteDynamicsWorld;
class btRigidBody;

namespace Engine {

class Collider;
class Rigidbody;
namespace PhysicsDetail {
struct ColliderEntry;
struct BodyEntry;
struct Simulation;
class TriggerContacts;
}  // namespace PhysicsDetail

// Something Bullet steps together with one body, such as the raycast vehicle. The physics world
// attaches it while the body is in the simulation and dynamic, and detaches it before the body
// turns kinematic, leaves the simulation or goes away; so it never acts on a frozen body.
class BodyAttachment {
  public:
    virtual ~BodyAttachment() = default;
    virtual void Attach(btDiscreteDynamicsWorld& world, btRigidBody& body) = 0;
    virtual void Detach(btDiscreteDynamicsWorld& world) = 0;
};

class PhysicsWorld : public Module {
  public:
    // For World::Current().
    PhysicsWorld();
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of the world the component lives in, or none.
    static PhysicsWorld* Of(const Component& component);

    void PhysicsStep(float dt) override;

    Vec3 Gravity() const;
    void SetGravity(Vec3 gravity);

    // Attached at the next step when the body is dynamic; removing detaches it at once.
    void AddAttachment(Rigidbody& body, BodyAttachment& attachment);
    void RemoveAttachment(BodyAttachment& attachment);

    // What the last step cost, for profiling.
    struct StepStats {
        std::chrono::nanoseconds sync{};
        std::chrono::nanoseconds simulate{};
        std::chrono::nanoseconds triggers{};
        int triggerPairs = 0;
    };
    const StepStats& LastStepStats() const { return stats_; }

  private:
    friend class Collider;
    friend class Rigidbody;
    using ColliderEntry = PhysicsDetail::ColliderEntry;
    using BodyEntry = PhysicsDetail::BodyEntry;

    struct AttachmentEntry {
        BodyAttachment* attachment = nullptr;
        Ref<Rigidbody> body;
        bool attached = false;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void ApplyKinematic(Rigidbody& body);
    void SetBodyVelocity(Rigidbody& body);

    // Step 1.
    void SyncFromScene();
    void SyncCollider(ColliderEntry& entry);
    void PlaceCollider(ColliderEntry& entry, BodyEntry* body);
    void RemoveColliderFromPlace(ColliderEntry& entry);
    void RebuildBodyShape(BodyEntry& body);
    void UpdateMass(BodyEntry& body);
    void SyncBody(BodyEntry& body);
    void SyncAttachments();
    void DetachAll(Rigidbody& body);
    // Step 3.
    void WriteBack();
    void CollectContactImpulses();
    // Step 4.
    void MoveRidingTriggers();
    void FindTriggerPairs();

    void AddBodyToWorld(BodyEntry& body);
    void RemoveBodyFromWorld(BodyEntry& body);

    World& world_;
    std::unique_ptr<PhysicsDetail::Simulation> sim_;
    std::unique_ptr<PhysicsDetail::TriggerContacts> contacts_;
    // In the order they joined.
    std::vector<std::unique_ptr<ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<BodyEntry>> bodies_;
    std::vector<AttachmentEntry> attachments_;
    bool resolveAll_ = false;
    uint64_t nextReportOrder_ = 1;
    uint64_t nextRegistration_ = 1;
    StepStats stats_;
};

}  // namespace Engine
