// Pointer events and the handlers that receive them.
//
// A behaviour takes pointer events by also deriving from the handler classes it needs:
//
//   class Knob : public Engine::ComponentOf<Knob, Engine::Behaviour>,
//                public UI::PointerDownHandler, public UI::DragHandler {
//       void OnPointerDown(const UI::PointerEventData& e) override { ... }
//       void OnDrag(const UI::PointerEventData& e) override { ... }
//   };
//
// The event system (event_system.h) finds the top-most graphic that catches pointers at the
// pointer's position and hands each event to the nearest object at or above that graphic that
// has a handler for it; there, every active and enabled behaviour with that handler gets it.
//
// One press, in order:
//   OnPointerDown   at the press, to the nearest object with a down handler (the press target;
//                   when there is none, the nearest object with a click handler becomes it).
//   OnBeginDrag     once the pointer has moved the drag threshold away from where it was pressed,
//                   to the nearest object at the press with any drag handler (the drag target).
//   OnDrag          on every move from then on, wherever the pointer is.
//   OnPointerUp     at the release, to the press target, wherever the pointer is.
//   OnPointerClick  at the release, if no drag began and the pointer is still over the press
//                   target (the nearest click handler under it is that target).
//   OnEndDrag       at the release, to the drag target, if a drag began.
// Hovering: OnPointerEnter and OnPointerExit as the pointer comes onto and leaves objects (each
// object from the graphic under the pointer up to the root counts as under it).
// Whatever the pointer moves over later, a press and its drag stay with their targets: a drag that
// starts outside an element never reaches it, and one that starts on it goes on outside it.
#pragma once

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {

class EventCamera;

struct PointerEventData {
    // 0 for the mouse or the first finger; each finger has its own.
    int pointerId = 0;
    // Screen pixels, origin at the lower left.
    Vec2 position;
    // Movement since the previous event of this pointer.
    Vec2 delta;
    Vec2 pressPosition;
    // Cameras of the canvases the press began on and the pointer is over now; none for overlay
    // canvases. Pass them to ScreenPointToLocalPoint (event_camera.h).
    const EventCamera* pressEventCamera = nullptr;
    const EventCamera* enterEventCamera = nullptr;
    // The graphic under the pointer now, the one it was pressed on, and the targets of the press.
    Ref<SceneObject> pointerCurrentRaycast;
    Ref<SceneObject> rawPointerPress;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    bool pressed = false;
    bool dragging = false;
    // Still a click when released: no drag began.
    bool eligibleForClick = false;
};

class PointerEnterHandler {
  public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
  public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
};

class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace Engine::UI
