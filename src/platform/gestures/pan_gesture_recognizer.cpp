/*
 * Turns touches into drag events by polling: each Step refreshes the tracked fingers by serial,
 * drops the lifted ones, lets new touches join, and then decides between Began, Executing and
 * nothing. Ended is decided earlier, right after the lifted fingers are dropped. The drag's state
 * lives in drag_, and Cancel resets it whenever the recognizer goes on or off.
 */
#include "platform/gestures/pan_gesture_recognizer.h"

#include <algorithm>

#include "platform/gestures/gesture_input.h"

namespace Engine::Gestures {

void PanGestureRecognizer::OnEnabled() {
    Cancel();
    GestureInput::Of(GetWorld()).recognizers_.emplace_back(this);
}

void PanGestureRecognizer::OnDisabled() {
    GestureInput& input = GestureInput::Of(GetWorld());
    std::erase_if(input.recognizers_,
                  [this](const Ref<PanGestureRecognizer>& r) { return !r || r.Get() == this; });
    Cancel();
}

void PanGestureRecognizer::Cancel() {
    drag_.fingers.clear();
    drag_.began = false;
    // Serials only grow, so this shuts out every touch made so far: with NextSerial() at 5,
    // touches 1 to 4 can no longer join, even if they move later.
    drag_.firstSerial = GestureInput::Of(GetWorld()).NextSerial();
}

std::optional<GestureEvent> PanGestureRecognizer::Step(const GestureInput& input, int64_t frame) {
    if (frame == drag_.lastFrame)
        return std::nullopt;
    drag_.lastFrame = frame;

    // Follow the fingers of the drag; a lifted one keeps the place where it was lifted.
    std::vector<Tracked> lifted;
    for (auto it = drag_.fingers.begin(); it != drag_.fingers.end();) {
        if (const Touch* down = input.FindDown(it->serial)) {
            it->finger.position = down->position;
            ++it;
            continue;
        }
        if (const Touch* up = input.FindLifted(it->serial))
            it->finger.position = up->position;
        lifted.push_back(*it);
        it = drag_.fingers.erase(it);
    }
    // The drag ends with its last finger; a finger that touched meanwhile starts the next drag.
    if (drag_.began && drag_.fingers.empty()) {
        drag_.began = false;
        return MakeEvent(GestureState::Ended, lifted);
    }
    // New touches join in the order they touched.
    for (const Touch& touch : input.Down()) {
        bool known = std::any_of(drag_.fingers.begin(), drag_.fingers.end(),
                                 [&](const Tracked& t) { return t.serial == touch.serial; });
        if (touch.serial >= drag_.firstSerial && !known) {
            drag_.fingers.push_back(
                {touch.serial, {touch.id, touch.startPosition, touch.position}});
        }
    }

    // Fingers lifted before any of them reached the distance were dropped above without an event.
    // With the default of 8, a finger moved by (6, 6) has gone 8.49 pixels and begins the drag;
    // (5, 5) gives 7.07 and does not.
    if (!drag_.began) {
        bool moved = std::any_of(drag_.fingers.begin(), drag_.fingers.end(), [&](const Tracked& t) {
            return (t.finger.position - t.finger.startPosition).Length() >= minimumDistance;
        });
        if (!moved)
            return std::nullopt;
        drag_.began = true;
        return MakeEvent(GestureState::Began, drag_.fingers);
    }
    return MakeEvent(GestureState::Executing, drag_.fingers);
}

GestureEvent PanGestureRecognizer::MakeEvent(GestureState state,
                                             const std::vector<Tracked>& fingers) {
    GestureEvent event{this, state, {}};
    for (const Tracked& t : fingers)
        event.fingers.push_back(t.finger);
    return event;
}

}  // namespace Engine::Gestures
