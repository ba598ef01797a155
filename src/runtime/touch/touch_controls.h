// On-screen driving controls for phones and touch screens, built as an overlay canvas of the
// world so that the UI layer routes each finger to the control under it (several at once):
// two steer buttons on the left or a steering wheel, the throttle and brake pedals on the right,
// a handbrake, and camera and map buttons. They show only while the player drives, and stay
// across scene loads. By default they keep clear of the bottom 120 pixels of the 1280x720
// reference screen, where the driving HUD has its gauges and buttons.
//
// The player can place and size each control (the "Move controls" mode of the settings): their
// layout is stored under the plain key kTouchControlPlaces (touch_layout.h) and fitted to the
// screen and the HUD's buttons in use whenever the controls show.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/pointer_events.h"
#include "runtime/input/drive_controls.h"
#include "runtime/settings.h"
#include "runtime/touch/touch_layout.h"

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
    // How briskly it springs back: the drive's speed-dependent return factor, set every frame.
    float returnFactor = 2;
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

class TouchControls;

// Drags its control about while the controls are being moved, and makes it the one the size
// buttons change.
class TouchControlMover : public ComponentOf<TouchControlMover, Behaviour>,
                          public UI::PointerDownHandler,
                          public UI::DragHandler,
                          public UI::PointerUpHandler {
  public:
    Ref<TouchControls> controls;
    void OnPointerDown(const UI::PointerEventData& e) override;
    void OnDrag(const UI::PointerEventData& e) override;
    void OnPointerUp(const UI::PointerEventData& e) override;
};

class TouchControls : public ComponentOf<TouchControls, Behaviour> {
  public:
    Ref<SceneObject> buttonsGroup, wheelGroup, pedalsGroup;
    Ref<TouchHold> left, right, throttle, brake, handbrake;
    Ref<TouchWheel> wheel;
    // Every control that can be placed, in the order of DefaultPlan's places.
    std::vector<Ref<SceneObject>> placeable;
    // Shown while the controls are being moved: a veil over the game, the hint and the tools.
    Ref<SceneObject> moveTools;
    Ref<UI::Text> selectedText;

    // Shows the controls in the chosen layout, or hides them; while they are being moved they
    // stay shown.
    void Show(bool visible, TouchLayout layout);
    bool Visible() const;
    // This frame's state; button presses since the last call are taken. Nothing is pressed
    // while the controls are being moved.
    TouchState Take();
    void PressCamera() { ++cameraPresses_; }
    // The wheel springs back at the drive's speed-dependent rate.
    void SetWheelReturn(float factor) {
        if (TouchWheel* w = wheel.Get())
            w->returnFactor = factor;
    }

    // The places on the 1280x720 reference screen.
    static TouchLayoutPlan DefaultPlan();
    // The stored layout fitted to this screen and the HUD's buttons now on it.
    std::vector<ControlPlace> FittedPlaces() const;
    void ApplyLayout();

    // --- Moving the controls ------------------------------------------------------------
    void BeginMoving(TouchLayout layout);
    void EndMoving();
    bool Moving() const { return moving_; }
    void Select(SceneObject& control);
    // Moves the selected control by delta canvas units, as a finger drags it.
    void DragSelected(Vec2 delta);
    // Places the selected control where it was dropped (or the nearest free place) and stores
    // the layout.
    void DropSelected();
    // Grows or shrinks the selected control by factor, within 0.6 to 1.6 times its default size.
    void ResizeSelected(float factor);
    void ResetLayout();

    void OnFrame() override;
    void OnDestroyed() override { EndMoving(); }

  private:
    TouchLayoutPlan CurrentPlan() const;
    void StorePlan(const TouchLayoutPlan& plan);
    void SetMovingState(bool moving);
    Vec2 CanvasSize() const;
    std::vector<UI::Rect> HudButtons() const;
    int cameraPresses_ = 0;
    bool moving_ = false;
    Ref<SceneObject> selected_;
    // What the last layout was fitted to, so that it is fitted again only on a change.
    std::string fittedFor_;
    float sinceObstacleCheck_ = 0;
};

// Builds the controls on a canvas of their own (kept across scene loads), hidden.
TouchControls& BuildTouchControls(World& world);

}  // namespace Engine::Runtime
