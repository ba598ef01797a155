// The drag surface of a map panel: an invisible screen area laid over the map image. It tells
// whether a drag that began on it is in progress, so that the panel pans its camera only for
// drags on the map and not for drags on the HUD's buttons or elsewhere on the screen.
//
// The surface needs something on its object that catches the pointer (an image with no colour).
// The UI system keeps a drag with the element it began on: a drag that starts outside the
// surface never reaches it, and one that starts on it goes on after the finger has left it.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_events.h"

namespace Zelqor::Map {

class GestureTarget : public Engine::ComponentOf<GestureTarget, Engine::Behaviour>,
                      public Engine::UI::BeginDragHandler,
                      public Engine::UI::EndDragHandler {
  public:
    // From the begin-drag event on this surface to the matching end-drag event. Hiding the panel
    // does not clear it.
    bool Dragging() const { return dragging_; }

    void OnBeginDrag(const Engine::UI::PointerEventData& event) override;
    void OnEndDrag(const Engine::UI::PointerEventData& event) override;

  private:
    bool dragging_ = false;
};

}  // namespace Zelqor::Map
