/*
 * Passes mouse and finger input on to the event system and the gesture recognizer of one world.
 * Window positions go through Screen, which turns y over using the height set last, so that height
 * has to follow the window's size. Mouse and fingers share Press and Release, which tell the event
 * system first and the recognizer second; Release also finds out whether a button was clicked.
 */
#include "runtime/input/pointer_router.h"

#include <algorithm>

#include "platform/gestures/gesture_input.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"

namespace Engine::Runtime {

void PointerRouter::Press(int pointerId, Vec2 screen) {
    UI::EventSystem& events = UI::EventSystem::Of(world_);
    events.PointerDown(screen, pointerId);
    Gestures::GestureInput::Of(world_).Press(pointerId, screen);
}

void PointerRouter::Release(int pointerId, Vec2 screen) {
    UI::EventSystem& events = UI::EventSystem::Of(world_);
    // A click is a release over the button the press began on, with no drag in between.
    bool clicksButton = false;
    // Read before PointerUp below, which ends the press this test depends on.
    if (const UI::PointerEventData* pointer = events.Pointer(pointerId);
        pointer && pointer->pressed && pointer->eligibleForClick) {
        SceneObject* target = pointer->pointerPress.Get();
        const UI::Button* button = target ? target->GetComponent<UI::Button>() : nullptr;
        const UI::Graphic* under = events.Raycast(screen);
        // The graphic hit is often a child of the button, such as its label, so descendants of the
        // pressed object count too.
        clicksButton = button && button->interactable && button->IsActiveAndEnabled() && under &&
                       (&under->Object() == target || under->Object().IsDescendantOf(*target));
    }
    events.PointerUp(screen, pointerId);
    Gestures::GestureInput::Of(world_).Release(pointerId, screen);
    // Called last, when both systems have already handled the release.
    if (clicksButton && onButtonClicked)
        onButtonClicked();
}

void PointerRouter::MouseMove(Vec2 window) {
    const Vec2 p = Screen(window);
    UI::EventSystem::Of(world_).PointerMove(p, 0);
    // The event system needs each move for hovering; the recognizer follows the mouse only while
    // its button is down.
    if (mouseDown_)
        Gestures::GestureInput::Of(world_).Move(0, p);
}

void PointerRouter::MouseButton(bool down, Vec2 window) {
    const Vec2 p = Screen(window);
    // A repeated state is dropped, so each press is matched by one release.
    if (down == mouseDown_)
        return;
    mouseDown_ = down;
    if (down) {
        Press(0, p);
    } else {
        Release(0, p);
    }
}

void PointerRouter::MouseLeft() {
    UI::EventSystem::Of(world_).PointerLeave(0);
    // A press held while leaving the window ends as the event system ended it.
    if (mouseDown_) {
        // Cleared so that the button's later release, which may still arrive, is ignored by
        // MouseButton. No position comes with leaving, so the pointer's last one is used.
        mouseDown_ = false;
        if (const UI::PointerEventData* last = UI::EventSystem::Of(world_).Pointer(0)) {
            Gestures::GestureInput::Of(world_).Release(0, last->position);
        }
    }
}

void PointerRouter::FingerDown(int64_t finger, Vec2 window) {
    touchSeen_ = true;
    // A finger reported down twice is lifted first, which frees its old number.
    if (fingers_.count(finger))
        FingerUp(finger, window);
    // With numbers 1 and 3 in use, the new finger gets 2.
    int id = 1;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const auto& entry) { return entry.second == id; })) {
        ++id;
    }
    fingers_[finger] = id;
    const Vec2 p = Screen(window);
    // Moves the pointer to the finger before pressing, as a finger has no hover to bring it there.
    UI::EventSystem::Of(world_).PointerMove(p, id);
    Press(id, p);
}

void PointerRouter::FingerMove(int64_t finger, Vec2 window) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end())
        return;
    const Vec2 p = Screen(window);
    UI::EventSystem::Of(world_).PointerMove(p, it->second);
    Gestures::GestureInput::Of(world_).Move(it->second, p);
}

void PointerRouter::FingerUp(int64_t finger, Vec2 window) {
    auto it = fingers_.find(finger);
    if (it == fingers_.end())
        return;
    // Copied because erasing the entry invalidates the iterator. The entry goes first, so
    // FingersDown no longer counts this finger when onButtonClicked runs.
    const int id = it->second;
    fingers_.erase(it);
    Release(id, Screen(window));
    // A lifted finger hovers nothing.
    UI::EventSystem::Of(world_).PointerLeave(id);
}

}  // namespace Engine::Runtime
