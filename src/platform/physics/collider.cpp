/*
 * Ties a collider to its world's physics: being switched on registers it, and being switched off
 * or destroyed unregisters it through the stored pointer. That pointer is null while the collider
 * is not registered, so a destructor that runs after OnDisabled has nothing left to undo.
 */
#include "platform/physics/collider.h"

#include "platform/core/scene_object.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace Engine {

Collider::~Collider() {
    if (simulation_.physics)
        simulation_.physics->Unregister(*this);
}

const std::string& Collider::Tag() const {
    return Object().Tag();
}

bool Collider::CompareTag(std::string_view tag) const {
    return Object().CompareTag(tag);
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const SceneObject* o = &Object(); o; o = o->Parent()) {
        if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->IsActiveAndEnabled())
            return body;
    }
    return nullptr;
}

void Collider::OnEnabled() {
    if (PhysicsWorld* physics = PhysicsWorld::Of(*this))
        physics->Register(*this);
}

void Collider::OnDisabled() {
    if (simulation_.physics)
        simulation_.physics->Unregister(*this);
}

}  // namespace Engine
