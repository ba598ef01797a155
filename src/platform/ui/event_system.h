// The event system: turns pointer input into the pointer events of pointer_events.h.
//
// One per world, made on first use:
//   UI::EventSystem& events = UI::EventSystem::Of(world);
// The windowed runtime feeds it the mouse and every finger; tests and the autopilot feed it
// directly:
//   events.PointerDown({640, 360});
//   events.PointerMove({700, 360});
//   events.PointerUp({700, 360});
//   events.Click({100, 50});            // press and release at one point
// Positions are screen pixels, origin at the lower left. Each call delivers its events at once,
// on the calling thread (the main thread).
#pragma once

#include <map>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_events.h"

namespace Engine::UI {

class Graphic;

class EventSystem : public Module {
  public:
    explicit EventSystem(World& world) : world_(world) {}

    static EventSystem& Of(World& world);

    // How far, in screen pixels, a pressed pointer moves before the press becomes a drag.
    float pixelDragThreshold = 10;

    // The graphics that catch pointers at the screen point, the top-most first.
    std::vector<Graphic*> RaycastAll(Vec2 screenPoint);
    // The top-most of them, or none.
    Graphic* Raycast(Vec2 screenPoint);
    bool IsPointerOverUI(Vec2 screenPoint) { return Raycast(screenPoint) != nullptr; }

    void PointerDown(Vec2 position, int pointerId = 0);
    // Hover changes; drag for a pressed pointer. A release at another place than the last move
    // moves there first.
    void PointerMove(Vec2 position, int pointerId = 0);
    void PointerUp(Vec2 position, int pointerId = 0);
    // The pointer is gone (a finger lifted, the mouse left the window): releases it where it was
    // last if it is pressed, and leaves whatever it hovered.
    void PointerLeave(int pointerId = 0);
    // A press and release at one point.
    void Click(Vec2 position, int pointerId = 0);

    // The state of a pointer the system has seen and not forgotten, or none.
    const PointerEventData* Pointer(int pointerId) const;

    void SceneUnloading() override { pointers_.clear(); }

  private:
    struct PointerState {
        PointerEventData data;
        // From the object under the pointer up to its root, as last delivered.
        std::vector<Ref<SceneObject>> hovered;
    };

    PointerState& StateOf(int pointerId, Vec2 position);
    void Hover(PointerState& state, Vec2 position);
    void Release(PointerState& state);

    World& world_;
    std::map<int, PointerState> pointers_;
};

}  // namespace Engine::UI
