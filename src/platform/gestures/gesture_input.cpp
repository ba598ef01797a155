/*
 * Keeps the touches that are down in press order, and a short queue of those lately lifted. A
 * press appends a touch with a fresh serial, a move edits the entry in place, and a release
 * carries it from the list to the queue, so a recognizer that looks once per frame can still learn
 * by serial where a finger left.
 */
#include "platform/gestures/gesture_input.h"

#include <algorithm>

namespace Engine::Gestures {

GestureInput& GestureInput::Of(World& world) {
    if (auto* input = world.GetModule<GestureInput>())
        return *input;
    return world.AddModule<GestureInput>();
}

void GestureInput::Press(int id, Vec2 position) {
    auto held =
        std::find_if(down_.begin(), down_.end(), [id](const Touch& t) { return t.id == id; });
    if (held != down_.end())
        Release(id, held->position);
    down_.push_back({id, nextSerial_++, position, position});
}

void GestureInput::Move(int id, Vec2 position) {
    for (Touch& t : down_) {
        if (t.id == id)
            t.position = position;
    }
}

void GestureInput::Release(int id, Vec2 position) {
    auto it = std::find_if(down_.begin(), down_.end(), [id](const Touch& t) { return t.id == id; });
    if (it == down_.end())
        return;
    Touch lifted = *it;
    lifted.position = position;
    down_.erase(it);
    lifted_.push_back(lifted);
    // A 33rd lift pushes out the oldest one, and FindLifted then returns null for its serial.
    if (lifted_.size() > kRememberLifted)
        lifted_.pop_front();
}

const Touch* GestureInput::FindDown(uint64_t serial) const {
    auto it = std::find_if(down_.begin(), down_.end(),
                           [serial](const Touch& t) { return t.serial == serial; });
    return it == down_.end() ? nullptr : &*it;
}

const Touch* GestureInput::FindLifted(uint64_t serial) const {
    auto it = std::find_if(lifted_.begin(), lifted_.end(),
                           [serial](const Touch& t) { return t.serial == serial; });
    return it == lifted_.end() ? nullptr : &*it;
}

}  // namespace Engine::Gestures
