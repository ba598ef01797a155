// One of a stop's six parking volumes: a trigger collider on the item's object, placed at the
// back, back-left, back-right, front, front-left or front-right of the parking box.
//
// The four side volumes react to the vehicle's body (a collider tagged "Player"); the back volume
// only to the collider tagged "Back" at the vehicle's rear, the front volume only to the one tagged
// "Front" at its front. Every physics step that such a collider stays inside, the item sets its
// type's shared parking flag and its stop's IsTriggered; when it leaves, it clears both. In level
// mode nothing is recorded before the level's clock starts.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Zelqor::Routes {

class BusStop;

class BusStopTriggerItem : public Engine::ComponentOf<BusStopTriggerItem, Engine::Behaviour> {
  public:
    enum class BusStopTriggerType : int32_t {
        Back = 0,        // the collider tagged "Back"
        BackLeft = 1,    // the collider tagged "Player"
        BackRight = 2,   // the collider tagged "Player"
        Front = 3,       // the collider tagged "Front"
        FrontLeft = 4,   // the collider tagged "Player"
        FrontRight = 5,  // the collider tagged "Player"
    };

    // --- Set in the scene -----------------------------------------------------------------
    BusStopTriggerType triggerType = BusStopTriggerType::Back;
    Engine::Ref<BusStop> busStop;

    // Nothing in the game sets it, so it stays false; only BusStop::CheckStates reads it.
    bool State() const { return state_; }

    // Whether a collider with this tag counts for a volume of this type.
    static bool Counts(BusStopTriggerType type, const Engine::Collider& other);

    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerLeave(Engine::Collider& other) override;

  private:
    void SetTrigger(bool val);

    bool state_ = false;
};

}  // namespace Zelqor::Routes
