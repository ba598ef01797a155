// Inside the physics module: the set of overlapping (trigger, collider) pairs from one step to
// the next, and the enter, stay and leave reports made from its changes.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/physics/physics_entries.h"

namespace Engine::PhysicsDetail {

// first is the trigger; when both are triggers, the one earlier in report order.
struct TriggerPair {
    ColliderEntry* first = nullptr;
    ColliderEntry* second = nullptr;
};

class TriggerContacts {
  public:
    // Takes this step's overlapping pairs (any order, repeats allowed), makes them the current
    // set and reports the differences to the previous step: leaves first, then enters and stays,
    // each in report order.
    void Report(std::vector<TriggerPair> overlapping);
    // The collider left the simulation: its pairs end without a report.
    void Forget(const ColliderEntry& entry);
    size_t Count() const { return overlapping_.size(); }

  private:
    std::vector<TriggerPair> overlapping_;
};

}  // namespace Engine::PhysicsDetail
