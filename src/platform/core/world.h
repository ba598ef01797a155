// The engine: owns the scene objects, drives the lifecycle and the frame loop, keeps the clock,
// the timed routines, the scenes and the application services. One world lives at a time.
//
// One frame (Step), in this order:
//   1. the clock advances;
//   2. a pending scene switch happens (the old scene's objects are destroyed, the new one built);
//   3. first-frame hooks of behaviours that have not had theirs;
//   4. 0..n fixed physics steps: OnPhysicsStep hooks, then each module's simulation and
//      trigger contacts;
//   5. OnFrame hooks;
//   6. timed routines resume;
//   7. modules' after-routines stage (tweens);
//   8. OnLateFrame hooks;
//   9. modules' render stage;
//  10. end-of-frame waits resume;
//  11. deferred destroys happen and destroyed objects' memory goes away; input is cleared.
// Objects and components destroyed during a frame read as gone at once; their memory is released
// only at step 11, so code that still holds a raw pointer in the same frame stays safe.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/app.h"
#include "platform/core/input.h"
#include "platform/core/random.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace Engine {

class World;

// A subsystem plugged into the frame loop (physics, tweens, renderer, ...).
class Module {
  public:
    virtual ~Module() = default;
    // Step 4, after the behaviours' physics hooks; dt is the fixed step.
    virtual void PhysicsStep(float /*dt*/) {}
    // Step 7; dt is the scaled frame duration.
    virtual void AfterRoutines(float /*dt*/) {}
    // Step 9.
    virtual void Render() {}
    // Called before the objects of the active scene are destroyed for a scene switch.
    virtual void SceneUnloading() {}
};

class CloneMap;

class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world; gameplay code with no object at hand (static helpers) reaches it here.
    static World& Current();
    static bool HasCurrent();

    Engine::Time& Time() { return time_; }
    Engine::Input& Input() { return input_; }
    Engine::Random& Random() { return random_; }
    Engine::App& App() { return app_; }
    SceneManager& Scenes() { return scenes_; }
    // The timed routines; a behaviour reaches its own through StartRoutine and StopRoutine.
    RoutineScheduler& Routines() { return routines_; }
    const RoutineScheduler& Routines() const { return routines_; }

    // --- Objects -------------------------------------------------------------------------
    // A new object in the active scene (or under parent). Its components' OnCreated runs when
    // AddComponent attaches them, unless inside Build: there it waits until Build returns.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // An inert template object, kept with the active scene; clone it with Instantiate.
    SceneObject& CreateTemplate(std::string name);
    // Runs build with lifecycle hooks held back, then runs them for everything it created, so
    // fields set after AddComponent are in place when OnCreated runs. Nests.
    void Build(const std::function<void()>& build);
    bool Building() const { return buildDepth_ > 0; }

    // A deep copy of original with its children and components. Each component is copied with
    // its copy constructor; then every Ref the copies hold that points into the original's
    // hierarchy is pointed at the matching part of the copy (see ref.h). The copy is live even
    // when the original is a template.
    SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    SceneObject& Instantiate(const SceneObject& original, Vec3 position, Quat rotation,
                             SceneObject* parent = nullptr);

    // Deferred to the end of the frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Runs OnDisabled and OnDestroyed for the object and its descendants now.
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // The object (a root) stays when scenes switch.
    void DontDestroyOnLoad(SceneObject& object);

    // --- Finding ------------------------------------------------------------------------
    // First active object with the tag, in hierarchy order.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindByName(std::string_view name) const;
    // Every component of type T on an active object, in hierarchy order.
    template <class T>
    std::vector<T*> FindAllOfType() const {
        std::vector<T*> found;
        for (SceneObject* root : LiveRoots()) {
            auto part = root->GetComponentsInChildren<T>(false);
            found.insert(found.end(), part.begin(), part.end());
        }
        return found;
    }
    template <class T>
    T* FindOfType() const {
        auto all = FindAllOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    std::vector<SceneObject*> LiveRoots() const;

    // --- Kept lists ---------------------------------------------------------------------
    // A kind of component that is looked for every frame keeps itself on a list while it is
    // active and enabled (Keep in OnEnabled, Drop in OnDisabled), so that finding it costs the
    // few of that kind instead of a walk of the whole scene.
    void Keep(Component& component, std::type_index kind);
    void Drop(Component& component, std::type_index kind);
    // The kept components of type T, in hierarchy order (as FindAllOfType gives them).
    template <class T>
    std::vector<T*> FindKept() const {
        std::vector<T*> found;
        for (Component* component : KeptInHierarchyOrder(typeid(T)))
            found.push_back(static_cast<T*>(component));
        return found;
    }

    // --- Modules ------------------------------------------------------------------------
    template <class T, class... Args>
    T& AddModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *module;
        modules_.push_back(std::move(module));
        return ref;
    }
    template <class T>
    T* GetModule() const {
        for (const auto& m : modules_) {
            if (auto* t = dynamic_cast<T*>(m.get()))
                return t;
        }
        return nullptr;
    }

    // --- Frames -------------------------------------------------------------------------
    // One frame of frameSeconds unscaled time; realSeconds of real time pass with it
    // (the same as frameSeconds when not given).
    void Step(float frameSeconds, std::optional<float> realSeconds = std::nullopt);
    void StepFrames(int frames, float frameSeconds);
    // Steps frames until seconds of unscaled time have passed.
    void StepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);

    // Application notifications to every live behaviour.
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();

  private:
    friend class SceneObject;
    friend class Component;
    friend class Behaviour;
    friend class SceneManager;

    void Activate(SceneObject& object);
    void RefreshSubtree(SceneObject& object);
    // RefreshSubtree now, or inside Build once it returns.
    void RefreshWhenBuilt(SceneObject& object);
    void RefreshWhatWasBuilt();
    static std::vector<SceneObject*> TopmostOf(const std::vector<Ref<SceneObject>>& objects);
    std::vector<SceneObject*> InHierarchyOrder(const std::vector<SceneObject*>& objects) const;
    void AdoptRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> TakeFromOwner(SceneObject& object);
    void RunDestroy(SceneObject& object);
    void CollectDestroyed(SceneObject& object, std::vector<Component*>& out);
    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, CloneMap& map,
                          RefRecording& copiedRefs);

    std::vector<Component*> KeptInHierarchyOrder(std::type_index kind) const;
    std::vector<size_t> HierarchyPlace(const Component& component) const;
    static std::vector<size_t> PlaceUnderRoot(const SceneObject& object, const SceneObject*& root);

    void RegisterBehaviour(Behaviour& b);
    void UnregisterBehaviour(Behaviour& b);
    void RunPendingFirstFrames();
    template <class Fn>
    void ForEachWithHook(Behaviour::Hook list, Fn&& fn);
    void CompactHookList(Behaviour::Hook list);
    void SwitchScene(const std::function<void(World&)>& build);
    void FlushDestroyed();
    void ForEachLiveBehaviour(const std::function<void(Behaviour&)>& fn);

    Engine::Time time_;
    Engine::Input input_;
    Engine::Random random_;
    Engine::App app_;
    SceneManager scenes_{*this};
    std::vector<std::unique_ptr<Module>> modules_;

    struct Root {
        std::unique_ptr<SceneObject> object;
        bool persistent = false;
    };
    std::vector<Root> roots_;
    std::unordered_map<std::type_index, std::vector<Component*>> kept_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::vector<Ref<SceneObject>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    int buildDepth_ = 0;
    // What Build made or changed, to be brought in line when it returns.
    std::vector<Ref<SceneObject>> changedWhileBuilding_;

    // Per hook (physics step, frame, late frame): the active-and-enabled behaviours that have it.
    std::array<std::vector<Behaviour*>, Behaviour::kHookCount> hookLists_;
    std::array<bool, Behaviour::kHookCount> hookListDirty_{};
    std::vector<Ref<Behaviour>> pendingFirstFrame_;

    RoutineScheduler routines_{time_};
    float physicsAccumulator_ = 0;
};

}  // namespace Engine
