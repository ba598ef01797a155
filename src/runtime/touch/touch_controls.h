// On-screen driving controls for phones and touch screens, built as an overlay canvas of the
// world so that the UI layer routes each finger to the control under it (several at once):
// two steer buttons on the left or a steering wheel, the throttle and brake pedals on the right,
// a handbrake, and camera and map buttons. They show only while the player drives, and stay
// across scene loads. On the 1280x720 reference screen they keep clear of the bottom 120
// pixels, where the driving HUD has its gauges and buttons.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_events.h"
#include "runtime/input/drive_controls.h"
#include "runtime/settings.h"

namespace Engine::Runtime {

// Held while a finger presses it, wherever the finger slides afterwards.
class TouchHold : public ComponentOf<TouchHold, Behaviour>,
                  public UI::PointerDownHandler,
                  public UI::PointerUpHandler {
  public:
    bool held = false;
    void OnPointerDown(const UI::PointerEventData&) override { held = true; }
    void OnPointerUp(const UI::PointerEventData&) override { held = false; }

  protected:
    void OnDisabled() override { held = false; }
};

// A steering wheel turned by a finger dragging round its centre, up to maxTurn degrees either
// way; it springs back to the middle when let go.
class TouchWheel : public ComponentOf<TouchWheel, Behaviour>,
                   public UI::PointerDownHandler,
                   public UI::DragHandler,
                   public UI::PointerUpHandler {
  public:
    float maxTurn = 120;
    bool held = false;
    // Degrees, clockwise as the player sees it.
    float turn = 0;

    float Steer() const { return turn / maxTurn; }
    void OnPointerDown(const UI::PointerEventData& e) override;
    void OnDrag(const UI::PointerEventData& e) override;
    void OnPointerUp(const UI::PointerEventData&) override { held = false; }
    void OnFrame() override;

  protected:
    void OnDisabled() override;

  private:
    float AngleOf(Vec2 screen) const;
    float grab_ = 0;
};

class TouchControls : public ComponentOf<TouchControls, Behaviour> {
  public:
    Ref<SceneObject> buttonsGroup, wheelGroup, pedalsGroup;
    Ref<TouchHold> left, right, throttle, brake, handbrake;
    Ref<TouchWheel> wheel;

    // Shows the controls in the chosen layout, or hides them.
    void Show(bool visible, TouchLayout layout);
    bool Visible() const;
    // This frame's state; button presses since the last call are taken.
    TouchState Take();
    void PressCamera() { ++cameraPresses_; }

  private:
    int cameraPresses_ = 0;
};

// Builds the controls on a canvas of their own (kept across scene loads), hidden.
TouchControls& BuildTouchControls(World& world);

}  // namespace Engine::Runtime
