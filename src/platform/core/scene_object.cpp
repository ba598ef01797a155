/*
 * Maintains the object tree and its components. Each parent owns its children through unique_ptr,
 * while parent_ is a plain pointer back up, which the ancestor walks follow. Changes that can
 * alter the effective active state, such as SetActive, SetParent and Attach, end by asking the
 * world or the component to refresh.
 */
#include "platform/core/scene_object.h"

#include <algorithm>

#include "platform/core/world.h"

namespace Engine {

SceneObject::SceneObject(World& world, std::string name) : world_(world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (!o->activeSelf_ || o->destroying_ || o->templateRoot_)
            return false;
    }
    return true;
}

bool SceneObject::IsTemplate() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
        if (o->templateRoot_)
            return true;
    }
    return false;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    activeSelf_ = active;
    world_.RefreshWhenBuilt(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
    // Refuses itself and its own descendants as parent, because either would close a loop that the
    // walks along parent_ never leave.
    if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this)))
        return;
    // Read before parent_ changes, since world values are derived from the parent chain. Scale
    // isn't carried over: the local scale stays, so the world scale can change.
    Vec3 position = transform.Position();
    Quat rotation = transform.Rotation();
    std::unique_ptr<SceneObject> self = world_.TakeFromOwner(*this);
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(std::move(self));
    } else {
        world_.AdoptRoot(std::move(self));
    }
    if (keepWorldPlacement) {
        transform.SetPositionAndRotation(position, rotation);
    } else {
        // The local values stay as they were, but the world placement may not, so the version has
        // to move.
        transform.Touch();
    }
    world_.RefreshWhenBuilt(*this);
}

std::vector<SceneObject*> SceneObject::Children() const {
    std::vector<SceneObject*> out;
    out.reserve(children_.size());
    for (const auto& c : children_)
        out.push_back(c.get());
    return out;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name)
            return c.get();
    }
    return nullptr;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor)
            return true;
    }
    return false;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner is set before any refresh, so the component already knows its object when its
    // state is worked out.
    c.object_ = this;
    components_.push_back(std::move(component));
    // While the world is building, the refresh is handed to the world for the whole object;
    // otherwise this component alone is refreshed at once.
    if (world_.Building())
        world_.RefreshWhenBuilt(*this);
    else
        c.RefreshState();
}

std::unique_ptr<Component> SceneObject::DetachComponent(Component& component) {
    auto it = std::find_if(components_.begin(), components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    // A component that isn't attached here yields null and leaves the list unchanged.
    if (it == components_.end())
        return nullptr;
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    return owned;
}

}  // namespace Engine
