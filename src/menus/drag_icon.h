// A HUD icon the player can drag and that docks to the left or right edge. Where it docks is
// kept in the preference store (PlainKeys::kDragIconX, kDragIconY) and shared by every scene; a
// released icon stays where it was dropped until its next first frame, which places it at the
// stored dock position.
//
// One drag, as the event system delivers it: pointer down (remember the grip), drag (follow the
// pointer, with the icon's button off so that the drag is not taken as a press), pointer up
// (store the dock position by the side the icon was dropped on), end of drag (button back on).
#pragma once

#include <optional>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"

namespace Zelqor::Menus {

class DragIcon : public Engine::ComponentOf<DragIcon>,
                 public Engine::UI::PointerDownHandler,
                 public Engine::UI::DragHandler,
                 public Engine::UI::PointerUpHandler,
                 public Engine::UI::EndDragHandler {
  public:
    // The rectangle pointer positions are expressed in.
    Engine::Ref<Engine::UI::RectTransform> canvas;
    // Dock markers; only their local x counts.
    Engine::Ref<Engine::UI::RectTransform> left;
    Engine::Ref<Engine::UI::RectTransform> right;
    // The icon's own button, off while dragging.
    Engine::Ref<Engine::UI::Button> button;
    // The icon's own rectangle, taken on the first frame.
    Engine::Ref<Engine::UI::RectTransform> imgRect;
    // From the pointer to the icon's anchored position, kept during a drag.
    Engine::Vec2 offset{};
    // Inset of the docked icon from its dock marker.
    float offsetX = 100;

    void OnFirstFrame() override;
    void OnPointerDown(const Engine::UI::PointerEventData& event) override;
    void OnDrag(const Engine::UI::PointerEventData& event) override;
    void OnPointerUp(const Engine::UI::PointerEventData& event) override;
    void OnEndDrag(const Engine::UI::PointerEventData& event) override;

  private:
    // Stores the dock position; the icon moves there on its next first frame.
    void MoveTo(Engine::Vec2 dock);
    // The pointer as a point of canvas, when the event's camera can see it.
    std::optional<Engine::Vec2> PointerOnCanvas(const Engine::UI::PointerEventData& event) const;
};

}  // namespace Zelqor::Menus
