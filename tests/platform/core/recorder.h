// A behaviour that writes every lifecycle hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/world.h"

namespace CoreTest {

using Journal = std::vector<std::string>;

// Tests compare the journal as a whole, so every entry has the form "label:hook" and several
// recorders can share one journal in the order their hooks ran.
class Recorder : public Engine::ComponentOf<Recorder> {
  public:
    // Not owned; it must outlive the recorder. A clone copies the pointer and writes to the same
    // journal.
    Journal* journal = nullptr;
    std::string label;
    // Off by default, so that activation tests are not filled with an entry for every frame.
    bool recordFrames = false;

    void OnCreated() override { Write("created"); }
    void OnEnabled() override { Write("enabled"); }
    void OnFirstFrame() override { Write("first"); }
    void OnPhysicsStep() override {
        if (recordFrames)
            Write("physics");
    }
    void OnFrame() override {
        if (recordFrames)
            Write("frame");
    }
    void OnLateFrame() override {
        if (recordFrames)
            Write("late");
    }
    void OnDisabled() override { Write("disabled"); }
    void OnDestroyed() override { Write("destroyed"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "paused" : "resumed"); }
    void OnApplicationQuit() override { Write("quit"); }

  private:
    void Write(const std::string& hook) {
        if (journal)
            journal->push_back(label + ":" + hook);
    }
};

// Outside a build the create hook of an active object runs inside AddComponent, before the journal
// is set, and is not recorded. Tests that expect it add the recorder in a build, in a scene
// function or on a template.
inline Recorder& AddRecorder(Engine::SceneObject& object, Journal& journal, std::string label) {
    auto& r = object.AddComponent<Recorder>();
    r.journal = &journal;
    r.label = std::move(label);
    return r;
}

}  // namespace CoreTest
