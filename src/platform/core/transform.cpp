/*
 * Stores only local values and derives world ones on demand by recursing through the parents, so
 * nothing cached can go stale but each read costs a walk to the root. World setters convert into
 * the parent's space and go through the local setters, which raise the version.
 */
#include "platform/core/transform.h"

#include "platform/core/scene_object.h"

namespace Engine {

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quat r) {
    localRotation_ = r.Normalized();
    Touch();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::Position() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? parent->transform.TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::Rotation() const {
    const SceneObject* parent = owner_.Parent();
    return parent ? parent->transform.Rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::LossyScale() const {
    const SceneObject* parent = owner_.Parent();
    // Multiplies the scales along the chain and takes no account of rotations between them.
    return parent ? parent->transform.LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 p) {
    const SceneObject* parent = owner_.Parent();
    SetLocalPosition(parent ? parent->transform.InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat r) {
    const SceneObject* parent = owner_.Parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent ? parent->transform.Rotation().Inverse() * r : r);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat r) {
    SetPosition(p);
    SetRotation(r);
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    return Position() + Rotation() * (local * LossyScale());
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec3 scale = LossyScale();
    Vec3 unrotated = Rotation().Inverse() * (world - Position());
    // An axis scaled to 0 is divided by 1 instead, which avoids a division by zero. Otherwise,
    // with position x 10, scale 2 and no rotation, world x 12 gives (12 - 10) / 2 = 1.
    auto safe = [](float v) { return v == 0.0f ? 1.0f : v; };
    return {unrotated.x / safe(scale.x), unrotated.y / safe(scale.y), unrotated.z / safe(scale.z)};
}

uint64_t Transform::Version() const {
    const SceneObject* parent = owner_.Parent();
    // Adding the ancestors' counters makes a move of any of them show here without notifying the
    // children.
    return version_ + (parent ? parent->transform.Version() : 0);
}

void Transform::CopyLocalFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    Touch();
}

}  // namespace Engine
