#include "platform/gestures/pan_gesture_recognizer.h"

#include <algorithm>

#include "platform/gestures/gesture_input.h"

namespace Engine::Gestures {

PanGestureRecognizer::PanGestureRecognizer(const PanGestureRecognizer& other)
    : ComponentOf<PanGestureRecognizer, Component>(other), minimumDistance(other.minimumDistance) {}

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
    fingers_.clear();
    began_ = false;
    firstSerial_ = GestureInput::Of(GetWorld()).NextSerial();
}

std::optional<GestureEvent> PanGestureRecognizer::Step(const GestureInput& input, int64_t frame) {
    if (frame == lastFrame_)
        return std::nullopt;
    lastFrame_ = frame;

    // Follow the fingers of the drag; a lifted one keeps the place where it was lifted.
    std::vector<Tracked> lifted;
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (const Touch* down = input.FindDown(it->serial)) {
            it->finger.position = down->position;
            ++it;
            continue;
        }
        if (const Touch* up = input.FindLifted(it->serial))
            it->finger.position = up->position;
        lifted.push_back(*it);
        it = fingers_.erase(it);
    }
    // The drag ends with its last finger; a finger that touched meanwhile starts the next drag.
    if (began_ && fingers_.empty()) {
        began_ = false;
        return MakeEvent(GestureState::Ended, lifted);
    }
    // New touches join in the order they touched.
    for (const Touch& touch : input.Down()) {
        bool known = std::any_of(fingers_.begin(), fingers_.end(),
                                 [&](const Tracked& t) { return t.serial == touch.serial; });
        if (touch.serial >= firstSerial_ && !known) {
            fingers_.push_back({touch.serial, {touch.id, touch.startPosition, touch.position}});
        }
    }

    if (!began_) {
        bool moved = std::any_of(fingers_.begin(), fingers_.end(), [&](const Tracked& t) {
            return (t.finger.position - t.finger.startPosition).Length() >= minimumDistance;
        });
        if (!moved)
            return std::nullopt;
        began_ = true;
        return MakeEvent(GestureState::Began, fingers_);
    }
    return MakeEvent(GestureState::Executing, fingers_);
}

GestureEvent PanGestureRecognizer::MakeEvent(GestureState state,
                                             const std::vector<Tracked>& fingers) {
    GestureEvent event{this, state, {}};
    for (const Tracked& t : fingers)
        event.fingers.push_back(t.finger);
    return event;
}

}  // namespace Engine::Gestures
