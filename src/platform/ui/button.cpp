/*
 * Derives a button's look from its pointer state and decides whether a click reaches onClick.
 */
#include "platform/ui/button.h"

namespace Engine::UI {

SelectionState Button::State() const {
    if (!interactable)
        return SelectionState::Disabled;
    if (pointer_.held && pointer_.hovered)
        return SelectionState::Pressed;
    if (pointer_.hovered)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable || !IsActiveAndEnabled())
        return;
    onClick.Invoke();
}

// Exit and up events skip components that are not enabled, so without this reset the button could
// still look hovered or pressed when enabled again.
void Button::OnDisabled() {
    pointer_ = Pointer{};
}

}  // namespace Engine::UI
