// Colliders: shapes on scene objects, solid or trigger. A collider carries its object's tag.
// Trigger colliders report enter, stay (every physics step while overlapping) and leave for
// each (trigger, collider) pair to the behaviours on both objects (OnTriggerEnter/Stay/Leave).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Engine {

class Rigidbody;

class Collider : public Component {
  public:
    bool isTrigger = false;

    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    // The body this collider moves with: a Rigidbody on its object or an ancestor, or none.
    Rigidbody* AttachedRigidbody() const;
};

class BoxCollider : public ComponentOf<BoxCollider, Collider> {
  public:
    Vec3 center{};
    Vec3 size{1, 1, 1};
};

class SphereCollider : public ComponentOf<SphereCollider, Collider> {
  public:
    Vec3 center{};
    float radius = 0.5f;
};

}  // namespace Engine
