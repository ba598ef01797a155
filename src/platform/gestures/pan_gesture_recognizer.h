// A drag (pan) recognizer. While it and the main GestureRecognizer are switched on, it follows
// the fingers on the screen: a drag begins once a finger has moved minimumDistance pixels from
// where it touched, and from then on it raises one event every frame while any finger of the
// drag is down, whether the fingers move or are held still, and a last event when the last one
// is lifted. Fingers that touch during a drag join it. Touches already down when the recognizer
// comes on are not part of any drag; switching it off ends a drag without an event.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/not_cloned.h"
#include "platform/gestures/gesture_event.h"

namespace Engine::Gestures {

class GestureInput;

class PanGestureRecognizer : public ComponentOf<PanGestureRecognizer, Component> {
  public:
    // In screen pixels.
    float minimumDistance = 8.0f;

    // This recognizer's events only; GestureInput::globalGesture hears every recognizer. A copy
    // has no handlers.
    NotCloned<Event<const GestureEvent&>> gesture;

    bool Dragging() const { return drag_.began; }
    // Ends a drag without an event; touches down now take part in no later drag.
    void Cancel();

    // Run by the main component once per frame; the event to raise, if any.
    std::optional<GestureEvent> Step(const GestureInput& input, int64_t frame);

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    struct Tracked {
        uint64_t serial;
        GestureFinger finger;
    };

    GestureEvent MakeEvent(GestureState state, const std::vector<Tracked>& fingers);

    // A copy is not dragging.
    struct Drag {
        std::vector<Tracked> fingers;
        bool began = false;
        uint64_t firstSerial = 0;
        int64_t lastFrame = -1;
    };
    NotCloned<Drag> drag_;
};

}  // namespace Engine::Gestures
