// Small physics scenes built in code: a world with the physics module, boxes and spheres placed
// by hand, and a behaviour that writes every trigger report it gets into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace PhysicsTest {

using Journal = std::vector<std::string>;

// Writes "label enter|stay|leave other-object-name (other-tag)".
class ContactRecorder : public Engine::ComponentOf<ContactRecorder> {
  public:
    Journal* journal = nullptr;
    std::string label;

    void OnTriggerEnter(Engine::Collider& other) override { Write("enter", other); }
    void OnTriggerStay(Engine::Collider& other) override { Write("stay", other); }
    void OnTriggerLeave(Engine::Collider& other) override { Write("leave", other); }

  private:
    void Write(const std::string& kind, Engine::Collider& other) {
        if (journal) {
            journal->push_back(label + " " + kind + " " + other.Object().Name() + " (" +
                               other.Tag() + ")");
        }
    }
};

class PhysicsFixture {
  public:
    Engine::World world;
    Engine::PhysicsWorld& physics = world.AddModule<Engine::PhysicsWorld>(world);
    Journal journal;

    PhysicsFixture() { world.Time().fixedDeltaTime = 0.02f; }

    // One frame with exactly one physics step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i)
            world.Step(0.02f);
    }

    Engine::BoxCollider& AddBox(const std::string& name, Engine::Vec3 position,
                                Engine::Vec3 size = {1, 1, 1}, bool trigger = false,
                                Engine::SceneObject* parent = nullptr) {
        Engine::BoxCollider* box = nullptr;
        world.Build([&] {
            Engine::SceneObject& object = world.CreateObject(name, parent);
            object.transform.SetPosition(position);
            box = &object.AddComponent<Engine::BoxCollider>();
            box->size = size;
            box->isTrigger = trigger;
        });
        return *box;
    }

    // A box that moves with a kinematic body: placed by code, still reported as moving.
    Engine::BoxCollider& AddMover(const std::string& name, Engine::Vec3 position,
                                  Engine::Vec3 size = {1, 1, 1}, bool trigger = false) {
        Engine::BoxCollider* box = nullptr;
        world.Build([&] {
            Engine::SceneObject& object = world.CreateObject(name);
            object.transform.SetPosition(position);
            auto& body = object.AddComponent<Engine::Rigidbody>();
            body.SetKinematic(true);
            box = &object.AddComponent<Engine::BoxCollider>();
            box->size = size;
            box->isTrigger = trigger;
        });
        return *box;
    }

    ContactRecorder& Record(Engine::SceneObject& object, std::string label) {
        auto& recorder = object.AddComponent<ContactRecorder>();
        recorder.journal = &journal;
        recorder.label = std::move(label);
        return recorder;
    }

    // The journal since the last call.
    Journal Take() {
        Journal taken = std::move(journal);
        journal.clear();
        return taken;
    }
};

}  // namespace PhysicsTest
