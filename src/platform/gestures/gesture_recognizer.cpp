/*
 * Steps each switched-on pan recognizer once per frame and passes the event it returns to the
 * recognizer's own listeners, then to the world's. Switching this component on or off cancels the
 * drags of the registered recognizers, so touches already down at that moment start nothing.
 */
#include "platform/gestures/gesture_recognizer.h"

#include "platform/core/world.h"
#include "platform/gestures/gesture_input.h"
#include "platform/gestures/pan_gesture_recognizer.h"

namespace Engine::Gestures {

Event<const GestureEvent&>& GestureRecognizer::GlobalGesture() {
    return GestureInput::Of(World::Current()).globalGesture;
}

void GestureRecognizer::OnEnabled() {
    ResetRecognizers();
}

void GestureRecognizer::OnDisabled() {
    ResetRecognizers();
}

void GestureRecognizer::ResetRecognizers() {
    for (const auto& r : GestureInput::Of(GetWorld()).recognizers_) {
        if (r)
            r->Cancel();
    }
}

void GestureRecognizer::OnFrame() {
    GestureInput& input = GestureInput::Of(GetWorld());
    // Handlers switch panels and recognizers on and off: walk a copy, re-check each one.
    const std::vector<Ref<PanGestureRecognizer>> recognizers = input.recognizers_;
    for (const auto& r : recognizers) {
        if (!r || !r->IsActiveAndEnabled() || !IsActiveAndEnabled())
            continue;
        // The frame number makes Step return nothing when it is called again within the same
        // frame.
        std::optional<GestureEvent> event = r->Step(input, Time().frameCount);
        if (!event)
            continue;
        r->gesture.Invoke(*event);
        input.globalGesture.Invoke(*event);
    }
}

}  // namespace Engine::Gestures
