// The gesture recognizer's main component, on a scene object of its own. While it is active and
// enabled it drives, once per frame, every pan recognizer that is switched on (in the order they
// came on), and raises each recognizer's events: first the recognizer's own, then the global
// gesture event. While it is off no gesture is recognized, and drags in progress end without an
// event.
//
// Frame timing: its OnFrame runs with the other behaviours' OnFrame hooks, so handlers run
// there too; touches fed before the frame are seen in it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/gestures/gesture_event.h"

namespace Engine::Gestures {

class GestureRecognizer : public ComponentOf<GestureRecognizer, Behaviour> {
  public:
    // The world's global gesture event (GestureInput::globalGesture of the current world).
    static Event<const GestureEvent&>& GlobalGesture();

    void OnFrame() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void ResetRecognizers();
};

}  // namespace Engine::Gestures
