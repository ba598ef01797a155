// A key that presses the button on its object, as a keyboard's stand-in for a tap: M for the
// minimap button, R for "back to start", Escape for the pause button or a panel's close
// button.
//
//   pause.AddComponent<UI::KeyShortcut>().key = Key::Escape;
//
// The key works only where a tap would: the button is interactable, active and enabled, and
// nothing is drawn over its middle (a panel that covers it takes the key away from it). When
// several buttons share the key, the one drawn on top is pressed, once per press of the key.
#pragma once

#include "platform/core/component.h"
#include "platform/core/input.h"

namespace Engine::UI {

class KeyShortcut : public ComponentOf<KeyShortcut, Behaviour> {
  public:
    Key key = Key::Escape;

    void OnFrame() override;

  private:
    // Whether a tap in the middle of this object's rectangle would reach it.
    bool Reachable() const;
};

}  // namespace Engine::UI
