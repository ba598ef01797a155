/*
 * Keeps a Bullet world in step with the scene's rigidbodies and colliders and finds the trigger
 * overlaps. Registering a collider only makes an entry; its body, shape and place are worked out
 * at the next PhysicsStep. A step copies scene changes in, lets Bullet move the dynamic bodies,
 * writes poses and contact impulses back, then moves the riding triggers and tests pairs where
 * things now are. Transform versions tell moves made by code from the simulation's own. Components
 * and Bullet objects hold raw pointers to the entries, so these are unlinked before they are
 * destroyed.
 */
#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_entries.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/trigger_contacts.h"

namespace Engine {
using namespace PhysicsDetail;

namespace {

using Clock = std::chrono::steady_clock;

// Below this a box side or a sphere radius is taken as this: Bullet needs some volume.
constexpr float kSmallestExtent = 1e-3f;
// Bullet takes a mass of zero to mean an immovable body, so a dynamic body with a mass of zero or
// less gets this instead.
constexpr float kMinimumMass = 1e-3f;
// A solid collider whose place on its body moved less than this keeps the body's shape.
constexpr float kPlacementTolerance = 1e-4f;

Vec3 Abs(Vec3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

btTransform MakeTransform(Vec3 position, Quat rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

btTransform ShapeWorldPlacement(const Collider& collider, const ColliderShape& shape) {
    const Transform& t = collider.Object().transform;
    return MakeTransform(t.TransformPoint(shape.center), t.Rotation());
}

// A body's frame in Bullet: its object's rotation, at its centre of mass.
btTransform BodyFrame(const Rigidbody& body) {
    const Transform& t = body.Object().transform;
    return MakeTransform(t.TransformPoint(body.centerOfMass), t.Rotation());
}

// Extents are halved for Bullet, made positive and kept above a minimum: a size of (2, -4, 0) at
// scale (1, 1, 3) gives half extents (1, 2, 0.001). A sphere cannot be stretched, so it takes the
// largest axis: radius 0.5 at scale (1, 3, 2) becomes 1.5. The scale is expected without signs, as
// SyncCollider passes it.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, Vec3 scale) {
    switch (shape.kind) {
        case ColliderShape::Kind::Sphere: {
            float largest = std::max({scale.x, scale.y, scale.z});
            return std::make_unique<btSphereShape>(
                std::max(std::fabs(shape.radius) * largest, kSmallestExtent));
        }
        case ColliderShape::Kind::Box:
            break;
    }
    Vec3 half = Abs(shape.size * scale) * 0.5f;
    half = {std::max(half.x, kSmallestExtent), std::max(half.y, kSmallestExtent),
            std::max(half.z, kSmallestExtent)};
    return std::make_unique<btBoxShape>(ToBt(half));
}

bool NearlyEqual(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length() > kPlacementTolerance)
        return false;
    // A quaternion and its negative are the same rotation, so dot products of 1 and -1 both count
    // as equal. The tolerance lets a turn of up to about 1.6 degrees pass as no change.
    return std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < kPlacementTolerance;
}

ColliderEntry* ColliderOf(const btCollisionObject* object) {
    return object->getUserIndex() == kColliderObject
               ? static_cast<ColliderEntry*>(object->getUserPointer())
               : nullptr;
}

BodyEntry* BodyOf(const btCollisionObject* object) {
    return object->getUserIndex() == kBodyObject ? static_cast<BodyEntry*>(object->getUserPointer())
                                                 : nullptr;
}

bool IsTrigger(const btCollisionObject* object) {
    ColliderEntry* entry = ColliderOf(object);
    return entry && entry->trigger;
}

// The contact test of the collision world, for when the quick test below cannot tell.
struct OverlapTest : btCollisionWorld::ContactResultCallback {
    bool overlapping = false;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0)
            overlapping = true;
        return 0;
    }
};

enum class Overlap { Yes, No, Unknown };

// Exact overlap of two convex shapes (all our colliders are), without the penetration depth a
// contact test would also work out: Bullet keeps each shape as a core plus a margin around it,
// so the shapes touch when the cores are closer than the two margins.
Overlap ConvexOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
    const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
    if (btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(),
                                  guess, results)) {
        // Two spheres of radius 0.5 with centres 0.9 apart have points as cores and their radii as
        // margins, so 0.9 <= 0.5 + 0.5 gives Yes.
        return results.distance <= shapeA->getMargin() + shapeB->getMargin() ? Overlap::Yes
                                                                             : Overlap::No;
    }
    // Distance also fails when the cores themselves intersect, and that is an overlap for certain;
    // any other failure leaves the answer to the contact test.
    return results.status == btGjkEpaSolver2::sResults::Penetrating ? Overlap::Yes
                                                                    : Overlap::Unknown;
}

bool AabbsOverlap(const btCollisionObject& a, const btCollisionObject& b) {
    btVector3 minA, maxA, minB, maxB;
    a.getCollisionShape()->getAabb(a.getWorldTransform(), minA, maxA);
    b.getCollisionShape()->getAabb(b.getWorldTransform(), minB, maxB);
    return TestAabbAgainstAabb2(minA, maxA, minB, maxB);
}

}  // namespace

// --- Life ---------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : PhysicsWorld(World::Current()) {}

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      sim_(std::make_unique<Simulation>()),
      contacts_(std::make_unique<TriggerContacts>()) {
    sim_->world.setGravity(btVector3(0, -9.81f, 0));
    // Static objects sleep and are only refreshed when code moves them.
    sim_->world.setForceUpdateAllAabbs(false);
    for (Rigidbody* body : world_.FindAllOfType<Rigidbody>()) {
        if (body->IsActiveAndEnabled())
            Register(*body);
    }
    // Colliders switched on before this module existed found no PhysicsWorld in OnEnabled and are
    // taken in here. They have no shape or place until the first step.
    for (Collider* collider : world_.FindAllOfType<Collider>()) {
        if (collider->IsActiveAndEnabled())
            Register(*collider);
    }
}

PhysicsWorld::~PhysicsWorld() {
    // Attachments go first, while the Bullet world and the bodies they hold on to still exist.
    // Colliders and bodies then have their back pointers cleared, since a component may outlive
    // this module and Collider's destructor acts on that pointer.
    for (AttachmentEntry& a : attachments_) {
        if (a.attached)
            a.attachment->Detach(sim_->world);
    }
    attachments_.clear();
    for (auto& entry : colliders_) {
        if (entry->inWorld)
            sim_->world.removeCollisionObject(entry->object.get());
        entry->collider->simulation_.entry = nullptr;
        entry->collider->simulation_.physics = nullptr;
    }
    for (auto& body : bodies_) {
        RemoveBodyFromWorld(*body);
        body->rigidbody->simulation_.entry = nullptr;
        body->rigidbody->simulation_.physics = nullptr;
    }
}

PhysicsWorld* PhysicsWorld::Of(const Component& component) {
    return component.GetWorld().GetModule<PhysicsWorld>();
}

Vec3 PhysicsWorld::Gravity() const {
    return FromBt(sim_->world.getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    sim_->world.setGravity(ToBt(gravity));
}

// --- Registration -------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.simulation_.entry)
        return;
    auto entry = std::make_unique<ColliderEntry>();
    entry->collider = &collider;
    if (collider.simulation_.reportOrder == 0)
        collider.simulation_.reportOrder = nextReportOrder_++;
    entry->order = collider.simulation_.reportOrder;
    entry->registration = nextRegistration_++;
    collider.simulation_.entry = entry.get();
    collider.simulation_.physics = this;
    colliders_.push_back(std::move(entry));
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderEntry* entry = collider.simulation_.entry;
    if (!entry)
        return;
    contacts_->Forget(*entry);
    RemoveColliderFromPlace(*entry);
    collider.simulation_.entry = nullptr;
    collider.simulation_.physics = nullptr;
    std::erase_if(colliders_, [&](const auto& e) { return e.get() == entry; });
}

void PhysicsWorld::Register(Rigidbody& rigidbody) {
    if (rigidbody.simulation_.entry)
        return;
    auto entry = std::make_unique<BodyEntry>();
    entry->rigidbody = &rigidbody;
    // With a null motion state Bullet does not move the scene object by itself; WriteBack copies
    // the pose instead. The empty shape serves until SyncFromScene has collected the solid
    // colliders.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rigidbody.mass, kMinimumMass), nullptr,
                                                  &entry->empty);
    info.m_friction = 0.5f;
    info.m_restitution = 0.0f;
    entry->body = std::make_unique<btRigidBody>(info);
    entry->body->setUserIndex(kBodyObject);
    entry->body->setUserPointer(entry.get());
    entry->body->setWorldTransform(BodyFrame(rigidbody));
    entry->body->setInterpolationWorldTransform(entry->body->getWorldTransform());
    entry->seenVersion = rigidbody.Object().transform.Version();
    rigidbody.simulation_.entry = entry.get();
    rigidbody.simulation_.physics = this;
    BodyEntry& body = *entry;
    bodies_.push_back(std::move(entry));

    if (rigidbody.kinematic_) {
        body.body->setCollisionFlags(body.body->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
        body.body->setActivationState(DISABLE_DEACTIVATION);
    }
    // Flags and mass are set before the body enters the world because Bullet looks at the flags on
    // adding to decide whether the body gets gravity. The velocity comes last and hands the one
    // stored on the rigidbody to the new Bullet body.
    UpdateMass(body);
    AddBodyToWorld(body);
    SetBodyVelocity(rigidbody);
    // The colliders under it move with it from now on.
    resolveAll_ = true;
}

void PhysicsWorld::Unregister(Rigidbody& rigidbody) {
    BodyEntry* entry = rigidbody.simulation_.entry;
    if (!entry)
        return;
    // Attachments must let go while the Bullet body still exists. The entry is erased further
    // down, and by then no solid or trigger may hold a pointer to it.
    DetachAll(rigidbody);
    RemoveBodyFromWorld(*entry);
    // Its colliders find their new place (static, or an outer body) at the next step.
    for (ColliderEntry* solid : entry->solids) {
        solid->body = nullptr;
        solid->placed = false;
    }
    for (ColliderEntry* trigger : entry->triggers) {
        if (trigger->inWorld)
            sim_->world.removeCollisionObject(trigger->object.get());
        trigger->inWorld = false;
        trigger->body = nullptr;
        trigger->placed = false;
    }
    rigidbody.simulation_.velocity = {};
    rigidbody.simulation_.angularVelocity = {};
    rigidbody.simulation_.lastContactImpulse = 0.0f;
    rigidbody.simulation_.entry = nullptr;
    rigidbody.simulation_.physics = nullptr;
    std::erase_if(bodies_, [&](const auto& b) { return b.get() == entry; });
    resolveAll_ = true;
}

void PhysicsWorld::AddAttachment(Rigidbody& body, BodyAttachment& attachment) {
    // Removing first leaves one entry per attachment, so adding it again moves it to the new body.
    // It is not attached here; SyncAttachments does that at the next step if the body is
    // registered and dynamic.
    RemoveAttachment(attachment);
    attachments_.push_back({&attachment, Ref<Rigidbody>(body), false});
}

void PhysicsWorld::RemoveAttachment(BodyAttachment& attachment) {
    for (AttachmentEntry& a : attachments_) {
        if (a.attachment == &attachment && a.attached)
            a.attachment->Detach(sim_->world);
    }
    std::erase_if(attachments_,
                  [&](const AttachmentEntry& a) { return a.attachment == &attachment; });
}

void PhysicsWorld::DetachAll(Rigidbody& body) {
    for (AttachmentEntry& a : attachments_) {
        if (a.attached && a.body.Get() == &body) {
            a.attachment->Detach(sim_->world);
            a.attached = false;
        }
    }
}

// --- Bodies -------------------------------------------------------------------------------

void PhysicsWorld::AddBodyToWorld(BodyEntry& body) {
    if (body.inWorld)
        return;
    // Always the body group, whatever the flags: Bullet would file a kinematic body as static.
    sim_->world.addRigidBody(body.body.get(), kBodyGroup, kAllGroups);
    body.inWorld = true;
}

void PhysicsWorld::RemoveBodyFromWorld(BodyEntry& body) {
    if (!body.inWorld)
        return;
    sim_->world.removeRigidBody(body.body.get());
    body.inWorld = false;
}

void PhysicsWorld::ApplyKinematic(Rigidbody& rigidbody) {
    // The rigidbody must be registered, as its entry is used unchecked. The body leaves the world
    // for the change because Bullet decides on adding whether it receives gravity, so the new
    // flags and mass have to be set before it goes back in. The Bullet body starts from rest in
    // both directions.
    BodyEntry& body = *rigidbody.simulation_.entry;
    const bool kinematic = rigidbody.kinematic_;
    if (kinematic)
        DetachAll(rigidbody);
    RemoveBodyFromWorld(body);
    btRigidBody& b = *body.body;
    int flags = b.getCollisionFlags();
    if (kinematic) {
        b.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        b.setActivationState(DISABLE_DEACTIVATION);
    } else {
        b.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // setActivationState is ignored while the state is DISABLE_DEACTIVATION, which a formerly
        // kinematic body has, so the change is forced.
        b.forceActivationState(ACTIVE_TAG);
    }
    UpdateMass(body);
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.clearForces();
    b.setWorldTransform(BodyFrame(rigidbody));
    b.setInterpolationWorldTransform(b.getWorldTransform());
    b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    body.seenVersion = rigidbody.Object().transform.Version();
    AddBodyToWorld(body);
    if (!kinematic)
        b.activate(true);
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& rigidbody) {
    BodyEntry& body = *rigidbody.simulation_.entry;
    if (rigidbody.kinematic_)
        return;
    body.body->setLinearVelocity(ToBt(rigidbody.simulation_.velocity));
    body.body->setAngularVelocity(ToBt(rigidbody.simulation_.angularVelocity));
    body.body->activate(true);
}

void PhysicsWorld::UpdateMass(BodyEntry& body) {
    const Rigidbody& rigidbody = *body.rigidbody;
    const float mass = std::max(rigidbody.mass, kMinimumMass);
    btVector3 inertia(0, 0, 0);
    if (rigidbody.kinematic_) {
        body.body->setMassProps(0, inertia);
    } else {
        // Without solids there is no compound to work the inertia out from. A mass of 10 then
        // gives 1 about each axis; with the inertia left at zero, Bullet would not let the body
        // turn under a torque.
        if (body.solids.empty()) {
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        } else {
            body.compound->calculateLocalInertia(mass, inertia);
        }
        body.body->setMassProps(mass, inertia);
    }
    body.body->updateInertiaTensor();
    // The raw mass is stored, not the clamped one, because SyncBody compares it with the raw
    // field: for a mass of 0, a stored 0.001 would differ at every step and update the mass each
    // time.
    body.builtMass = rigidbody.mass;
}

void PhysicsWorld::RebuildBodyShape(BodyEntry& body) {
    const bool wasInWorld = body.inWorld;
    // Bullet caches collision algorithms per shape: swap shapes only with the body out.
    RemoveBodyFromWorld(body);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(body.solids.size()));
    for (ColliderEntry* solid : body.solids)
        compound->addChildShape(solid->inBody, solid->btShape.get());
    // Bullet only adds a rigid body that has a shape, so one without solids gets the empty shape.
    // The body is pointed at its new shape before the assignment below frees the old compound, and
    // UpdateMass comes after that because it reads body.compound.
    body.body->setCollisionShape(body.solids.empty() ? static_cast<btCollisionShape*>(&body.empty)
                                                     : compound.get());
    body.compound = std::move(compound);
    body.shapeDirty = false;
    UpdateMass(body);
    if (wasInWorld)
        AddBodyToWorld(body);
}

// --- Step 1: the scene into the simulation ------------------------------------------------

void PhysicsWorld::SyncFromScene() {
    // Colliders go first because they mark bodies dirty, which SyncBody then acts on. The resolve
    // flag can be cleared only after all colliders have seen it. Attachments come last, so that
    // they meet bodies whose shape, mass and place are up to date.
    for (auto& entry : colliders_)
        SyncCollider(*entry);
    resolveAll_ = false;
    for (auto& body : bodies_)
        SyncBody(*body);
    SyncAttachments();
}

void PhysicsWorld::SyncCollider(ColliderEntry& entry) {
    const Collider& collider = *entry.collider;
    const Transform& transform = collider.Object().transform;
    const uint64_t version = transform.Version();
    const ColliderShape shape = collider.Shape();
    const bool trigger = collider.isTrigger;
    const bool moved = version != entry.seenVersion;
    // resolveAll_ forces a fresh search for the body: a rigidbody just registered above an unmoved
    // collider changes nothing in the collider itself, so no other condition here would notice it.
    if (!moved && !resolveAll_ && entry.placed && shape == entry.shape &&
        trigger == entry.trigger) {
        return;
    }
    entry.seenVersion = version;

    BodyEntry* body = nullptr;
    // Rigidbodies without an entry are passed over, so a collider under an unregistered inner body
    // goes to the next registered one further up, or becomes static.
    for (const SceneObject* o = &collider.Object(); o && !body; o = o->Parent()) {
        if (const Rigidbody* rb = o->GetComponent<Rigidbody>(); rb && rb->simulation_.entry)
            body = rb->simulation_.entry;
    }
    const Vec3 scale = Abs(transform.LossyScale());
    if (!entry.placed || body != entry.body || !(shape == entry.shape) ||
        trigger != entry.trigger || !(scale == entry.scale)) {
        // This has to come before the fields below change. It uses the old entry.trigger to choose
        // which of the body's lists to take the collider from, and the body's compound still
        // points at the old btShape, which must not be freed until the compound has been rebuilt
        // without it.
        RemoveColliderFromPlace(entry);
        entry.shape = shape;
        entry.trigger = trigger;
        entry.scale = scale;
        entry.btShape = MakeShape(shape, scale);
        PlaceCollider(entry, body);
        return;
    }
    if (body && !trigger) {
        btTransform inBody =
            BodyFrame(*body->rigidbody).inverse() * ShapeWorldPlacement(collider, shape);
        // A collider on the body's own object gets here after every step that moved the body,
        // because WriteBack changes the transform's version. Its place in the body's frame is then
        // the same but for rounding, and the tolerance keeps that from rebuilding the compound
        // each step.
        if (!NearlyEqual(inBody, entry.inBody)) {
            entry.inBody = inBody;
            body->shapeDirty = true;
        }
        return;
    }
    entry.object->setWorldTransform(ShapeWorldPlacement(collider, shape));
    // The world does not refresh the bounds of sleeping objects by itself, so a static collider
    // moved by code would keep its old bounds without this call.
    sim_->world.updateSingleAabb(entry.object.get());
}

void PhysicsWorld::PlaceCollider(ColliderEntry& entry, BodyEntry* body) {
    entry.body = body;
    entry.placed = true;
    if (!entry.object)
        entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.btShape.get());
    object.setUserIndex(kColliderObject);
    object.setUserPointer(&entry);
    object.setWorldTransform(ShapeWorldPlacement(*entry.collider, entry.shape));

    if (body && !entry.trigger) {
        entry.inBody = BodyFrame(*body->rigidbody).inverse() * object.getWorldTransform();
        // Solids stay sorted by report order however late they are placed: with orders 2 and 5
        // present, order 3 goes in between. RebuildBodyShape adds the compound's children in this
        // order.
        auto at = std::upper_bound(
            body->solids.begin(), body->solids.end(), entry.order,
            [](uint64_t order, const ColliderEntry* e) { return order < e->order; });
        body->solids.insert(at, &entry);
        body->shapeDirty = true;
        return;
    }
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    int group = kStaticGroup;
    int mask = kStaticMask;
    if (entry.trigger) {
        flags =
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (body ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
        group = body ? kRidingTriggerGroup : kStaticTriggerGroup;
        mask = body ? kAllGroups : kStaticTriggerMask;
    }
    object.setCollisionFlags(flags);
    // The object is kept when a collider turns from trigger to solid or leaves its body, so the
    // state is forced; a plain setActivationState could not leave DISABLE_DEACTIVATION. A riding
    // trigger must stay awake because updateAabbs refreshes only active objects in this world.
    object.forceActivationState(body ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    sim_->world.addCollisionObject(&object, group, mask);
    entry.inWorld = true;
    if (body)
        body->triggers.push_back(&entry);
}

void PhysicsWorld::RemoveColliderFromPlace(ColliderEntry& entry) {
    if (entry.inWorld) {
        sim_->world.removeCollisionObject(entry.object.get());
        entry.inWorld = false;
    }
    if (BodyEntry* body = entry.body) {
        entry.body = nullptr;
        if (entry.trigger) {
            std::erase(body->triggers, &entry);
        } else {
            std::erase(body->solids, &entry);
            // The compound still points at this collider's shape: rebuild it now.
            RebuildBodyShape(*body);
        }
    }
    entry.placed = false;
}

void PhysicsWorld::SyncBody(BodyEntry& body) {
    Rigidbody& rigidbody = *body.rigidbody;
    btRigidBody& b = *body.body;
    if (!(rigidbody.centerOfMass == body.builtCenterOfMass)) {
        body.builtCenterOfMass = rigidbody.centerOfMass;
        // inBody is measured from the body's frame, whose origin is the centre of mass, so moving
        // that centre shifts the placement of each solid even though no collider moved.
        const btTransform frameInverse = BodyFrame(rigidbody).inverse();
        for (ColliderEntry* solid : body.solids) {
            solid->inBody = frameInverse * ShapeWorldPlacement(*solid->collider, solid->shape);
        }
        body.shapeDirty = true;
        // The frame moves inside the object; the object itself stays, and so does the motion.
        b.setWorldTransform(BodyFrame(rigidbody));
        b.setInterpolationWorldTransform(b.getWorldTransform());
    }
    if (body.shapeDirty) {
        RebuildBodyShape(body);
    } else if (rigidbody.mass != body.builtMass) {
        UpdateMass(body);
    }

    const uint64_t version = rigidbody.Object().transform.Version();
    if (version == body.seenVersion)
        return;
    // Code moved the object: a teleport.
    body.seenVersion = version;
    b.setWorldTransform(BodyFrame(rigidbody));
    b.setInterpolationWorldTransform(b.getWorldTransform());
    b.setLinearVelocity(btVector3(0, 0, 0));
    b.setAngularVelocity(btVector3(0, 0, 0));
    b.setInterpolationLinearVelocity(btVector3(0, 0, 0));
    b.setInterpolationAngularVelocity(btVector3(0, 0, 0));
    if (!rigidbody.kinematic_)
        b.activate(true);
    if (body.inWorld)
        sim_->world.updateSingleAabb(&b);
}

void PhysicsWorld::SyncAttachments() {
    for (AttachmentEntry& a : attachments_) {
        Rigidbody* body = a.body.Get();
        // Attaching needs a registered, dynamic body that is in the world. Once the rigidbody is
        // gone, body is null and the attachment is detached.
        const bool wanted = body && body->simulation_.entry && body->simulation_.entry->inWorld &&
                            !body->kinematic_;
        if (wanted && !a.attached) {
            a.attachment->Attach(sim_->world, *body->simulation_.entry->body);
            a.attached = true;
        } else if (!wanted && a.attached) {
            a.attachment->Detach(sim_->world);
            a.attached = false;
        }
    }
}

// --- Steps 2 to 4 -------------------------------------------------------------------------

void PhysicsWorld::PhysicsStep(float dt) {
    const auto start = Clock::now();
    SyncFromScene();
    const auto synced = Clock::now();
    // One step of exactly dt; the frame loop already keeps the fixed rate.
    sim_->world.stepSimulation(dt, 0, dt);
    // Riding triggers are placed from scene transforms, so the bodies' new poses must be written
    // back before MoveRidingTriggers runs, and pairs are searched only after that.
    WriteBack();
    CollectContactImpulses();
    const auto simulated = Clock::now();
    MoveRidingTriggers();
    FindTriggerPairs();
    const auto reported = Clock::now();
    stats_.sync = synced - start;
    stats_.simulate = simulated - synced;
    stats_.triggers = reported - simulated;
    stats_.triggerPairs = static_cast<int>(contacts_->Count());
}

void PhysicsWorld::WriteBack() {
    for (auto& entry : bodies_) {
        BodyEntry& body = *entry;
        Rigidbody& rigidbody = *body.rigidbody;
        if (!body.inWorld || rigidbody.kinematic_ || !body.body->isActive())
            continue;
        const btTransform& frame = body.body->getWorldTransform();
        Transform& transform = rigidbody.Object().transform;
        const Quat rotation = FromBt(frame.getRotation());
        // This is the inverse of BodyFrame: Bullet's origin is the centre of mass, so its scaled
        // and rotated offset is taken off again. With centerOfMass (0, 1, 0), a scale of 2, no
        // rotation and Bullet's origin at (0, 5, 0), the object goes to (0, 3, 0).
        const Vec3 origin = FromBt(frame.getOrigin()) -
                            rotation * (rigidbody.centerOfMass * transform.LossyScale());
        transform.SetPositionAndRotation(origin, rotation);
        // Without this the simulation's own move would look like a teleport to SyncBody at the
        // next step, and the body would lose its velocity every time.
        body.seenVersion = transform.Version();
    }
}

void PhysicsWorld::CollectContactImpulses() {
    for (auto& body : bodies_)
        body->contactImpulse = 0.0f;
    btDispatcher& dispatcher = sim_->dispatcher;
    for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
        float impulse = 0.0f;
        for (int p = 0; p < manifold->getNumContacts(); ++p)
            impulse += manifold->getContactPoint(p).getAppliedImpulse();
        if (impulse <= 0.0f)
            continue;
        // Both sides of a contact get the full sum: four points of 0.5 between two bodies add 2.0
        // to each. Against a static collider BodyOf gives null for one side, and only the body is
        // credited.
        for (const btCollisionObject* object : {manifold->getBody0(), manifold->getBody1()}) {
            if (BodyEntry* body = BodyOf(object))
                body->contactImpulse += impulse;
        }
    }
    for (auto& body : bodies_)
        body->rigidbody->simulation_.lastContactImpulse = body->contactImpulse;
}

void PhysicsWorld::MoveRidingTriggers() {
    for (auto& body : bodies_) {
        for (ColliderEntry* trigger : body->triggers) {
            trigger->object->setWorldTransform(
                ShapeWorldPlacement(*trigger->collider, trigger->shape));
        }
    }
    // Bodies and riding triggers have moved since the simulation's own pass: refresh the
    // candidate pairs so that this step's report sees where things are now.
    sim_->world.updateAabbs();
    sim_->world.computeOverlappingPairs();
}

void PhysicsWorld::FindTriggerPairs() {
    std::vector<TriggerPair> found;
    auto overlap = [this](btCollisionObject& a, btCollisionObject& b) {
        if (!AabbsOverlap(a, b))
            return false;
        if (Overlap quick = ConvexOverlap(a, b); quick != Overlap::Unknown)
            return quick == Overlap::Yes;
        OverlapTest test;
        sim_->world.contactPairTest(&a, &b, test);
        return test.overlapping;
    };

    btOverlappingPairCache& cache = *sim_->world.getPairCache();
    const int count = cache.getNumOverlappingPairs();
    btBroadphasePair* pairs = cache.getOverlappingPairArrayPtr();
    for (int i = 0; i < count; ++i) {
        btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
        btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        if (!IsTrigger(o0)) {
            if (!IsTrigger(o1))
                continue;
            std::swap(o0, o1);
        }
        // Pairs are dropped from Bullet's cache lazily; skip those already apart.
        if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax))
            continue;
        ColliderEntry* trigger = ColliderOf(o0);
        if (BodyEntry* body = BodyOf(o1)) {
            if (trigger->body == body)
                continue;
            for (ColliderEntry* solid : body->solids) {
                // A solid's own object is outside the world and Bullet does not move it, so it is
                // placed from the body's current frame just before the test.
                solid->object->setWorldTransform(body->body->getWorldTransform() * solid->inBody);
                if (overlap(*o0, *solid->object))
                    found.push_back({trigger, solid});
            }
            continue;
        }
        ColliderEntry* other = ColliderOf(o1);
        if (!other || trigger->body == other->body)
            continue;
        if (overlap(*o0, *o1)) {
            // The broadphase may give two triggers in either order, so the one with the smaller
            // report order is put first: orders 7 and 3 become (3, 7) whichever came first, and
            // the pair has the same form in each step. A solid stays second whatever its order.
            if (other->trigger && other->order < trigger->order)
                std::swap(trigger, other);
            found.push_back({trigger, other});
        }
    }
    // Reported only after the loop, so nothing that the report sets off can change the pair cache
    // while it is being walked.
    contacts_->Report(std::move(found));
}

}  // namespace Engine
