// A small pool of reusable scene objects cloned from one template. An object counts as free
// exactly when it is switched off: taking one switches it on, and whoever holds it gives it back
// by switching it off (or through ReturnObjectToPool). The pool grows when every object is in use
// and never shrinks; the clones belong to it and live as long as the scene unless
// DestroyAllObjects is called.
#pragma once

#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Economy {

class ObjectPool {
  public:
    // Clones objectTemplate initialSize times under parent (none: at the root), each switched off.
    ObjectPool(Engine::SceneObject& objectTemplate, int initialSize, Engine::SceneObject* parent);

    // An empty object named poolContainerName under containerParent (none: at the root), keeping
    // its world placement.
    static Engine::SceneObject& CreatePoolContainer(Engine::SceneObject* containerParent,
                                                    std::string poolContainerName);

    // The first switched-off object in creation order, or a new clone when all are in use;
    // switched on. None only when the template has been destroyed.
    Engine::SceneObject* GetObject();
    // The same, then placed under newParent keeping its local placement.
    Engine::SceneObject* GetObject(Engine::SceneObject* newParent);
    // The same two, returning the object's component T (none if it has no T; it is taken
    // anyway).
    template <class T>
    T* GetObject() {
        Engine::SceneObject* object = GetObject();
        return object ? object->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* GetObject(Engine::SceneObject* newParent) {
        Engine::SceneObject* object = GetObject(newParent);
        return object ? object->GetComponent<T>() : nullptr;
    }

    // Switched off and back under the pool's parent, keeping its local placement.
    void ReturnObjectToPool(Engine::SceneObject& obj);
    void ReturnAllObjectsToPool();
    void DestroyAllObjects();

    // Every clone made that still exists, in creation order.
    std::vector<Engine::SceneObject*> InstantiatedObjects() const;

  private:
    Engine::SceneObject* CreateObject();
    // Clones destroyed by others (a scene switch) are no longer the pool's.
    void ForgetDestroyed();

    Engine::Ref<Engine::SceneObject> objectTemplate;
    std::vector<Engine::Ref<Engine::SceneObject>> instantiatedObjects;
    Engine::Ref<Engine::SceneObject> parent;
};

}  // namespace Zelqor::Economy
