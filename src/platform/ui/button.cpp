#include "platform/ui/button.h"

namespace Engine::UI {

SelectionState Button::State() const {
    if (!interactable)
        return SelectionState::Disabled;
    if (held_ && hovered_)
        return SelectionState::Pressed;
    if (hovered_)
        return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Button::OnPointerClick(const PointerEventData&) {
    if (!interactable || !IsActiveAndEnabled())
        return;
    onClick.Invoke();
}

void Button::OnDisabled() {
    hovered_ = false;
    held_ = false;
}

}  // namespace Engine::UI
