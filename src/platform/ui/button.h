// A button: runs its click actions when it is pressed and released without a drag.
//
//   UI::Button& play = object.AddComponent<UI::Button>();
//   play.onClick.AddListener([&] { menu.Play(); });
//
// The button needs something that catches the pointer on its object or below it, normally an
// Image on the same object. A button that is not interactable, or not active and enabled, ignores
// presses. State() tells the renderer which look to show.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/not_cloned.h"
#include "platform/ui/pointer_events.h"

namespace Engine::UI {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Button : public ComponentOf<Button, Behaviour>,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    bool interactable = true;
    // A copy has no click actions: actions capture their own targets.
    NotCloned<Event<>> onClick;

    SelectionState State() const;

    void OnPointerEnter(const PointerEventData&) override { pointer_.hovered = true; }
    void OnPointerExit(const PointerEventData&) override { pointer_.hovered = false; }
    void OnPointerDown(const PointerEventData&) override { pointer_.held = interactable; }
    void OnPointerUp(const PointerEventData&) override { pointer_.held = false; }
    void OnPointerClick(const PointerEventData&) override;

  protected:
    void OnDisabled() override;

  private:
    struct Pointer {
        bool hovered = false;
        bool held = false;
    };
    NotCloned<Pointer> pointer_;
};

}  // namespace Engine::UI
