/*
 * Hands out clones of one template and finds free ones by their switched-off state, so there is no
 * separate free list to keep in step. Clones enter the list in CreateObject, both when the pool is
 * filled and when GetObject finds none free. The list holds references that turn empty when a
 * clone is destroyed elsewhere, so each walk either drops or skips those.
 */
#include "economy/object_pool.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Zelqor::Economy {

using Engine::SceneObject;

ObjectPool::ObjectPool(SceneObject& objectTemplate, int initialSize, SceneObject* parent)
    : objectTemplate(objectTemplate), parent(parent) {
    // Switching a clone off is what makes it available to GetObject. A failed clone is skipped,
    // leaving the pool smaller.
    for (int i = 0; i < initialSize; ++i) {
        if (SceneObject* clone = CreateObject())
            clone->SetActive(false);
    }
}

SceneObject& ObjectPool::CreatePoolContainer(SceneObject* containerParent,
                                             std::string poolContainerName) {
    Engine::World& world = containerParent ? containerParent->GetWorld() : Engine::World::Current();
    SceneObject& container = world.CreateObject(std::move(poolContainerName));
    container.SetParent(containerParent, true);
    return container;
}

SceneObject* ObjectPool::GetObject() {
    // Must come first: the loop below uses each reference without checking it.
    ForgetDestroyed();
    SceneObject* found = nullptr;
    for (const auto& object : instantiatedObjects) {
        // The object's own switch counts, so one left on under a switched-off parent is still in
        // use.
        if (!object->ActiveSelf()) {
            found = object.Get();
            break;
        }
    }
    if (!found)
        found = CreateObject();
    if (found)
        found->SetActive(true);
    return found;
}

SceneObject* ObjectPool::GetObject(SceneObject* newParent) {
    SceneObject* object = GetObject();
    // The object is already on when it moves. The overload without a parent leaves it where its
    // last holder put it.
    if (object)
        object->SetParent(newParent, false);
    return object;
}

void ObjectPool::ReturnObjectToPool(SceneObject& obj) {
    obj.SetActive(false);
    obj.SetParent(parent.Get(), false);
}

// Both walk a copy and re-check each object: switching one off or destroying it runs its hooks,
// which may destroy others or take objects from the pool.
void ObjectPool::ReturnAllObjectsToPool() {
    const auto objects = instantiatedObjects;
    for (const auto& object : objects) {
        if (object)
            ReturnObjectToPool(*object);
    }
}

void ObjectPool::DestroyAllObjects() {
    // The list is emptied before the first object goes, so a hook that asks the pool for an object
    // gets a new clone, not one about to be destroyed. Such a clone outlives this call.
    const auto objects = std::move(instantiatedObjects);
    instantiatedObjects.clear();
    for (const auto& object : objects) {
        if (object)
            object->GetWorld().DestroyImmediate(*object);
    }
}

std::vector<SceneObject*> ObjectPool::InstantiatedObjects() const {
    std::vector<SceneObject*> objects;
    for (const auto& object : instantiatedObjects) {
        if (object)
            objects.push_back(object.Get());
    }
    return objects;
}

SceneObject* ObjectPool::CreateObject() {
    if (!objectTemplate) {
        Engine::Log::Error("ObjectPool cannot make an object: its template has been destroyed");
        return nullptr;
    }
    // The clone is made in the template's world and stays as Instantiate leaves it; the callers
    // set its switch.
    SceneObject& clone = objectTemplate->GetWorld().Instantiate(*objectTemplate);
    clone.SetParent(parent.Get(), false);
    instantiatedObjects.emplace_back(clone);
    return &clone;
}

void ObjectPool::ForgetDestroyed() {
    std::erase_if(instantiatedObjects, [](const auto& object) { return !object; });
}

}  // namespace Zelqor::Economy
