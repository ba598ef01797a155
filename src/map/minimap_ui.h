// The minimap panel: an orthographic camera looking down on the town, two zoom buttons and a drag
// surface over the map image. Scene controls show and hide the panel (its object).
//
// Each time the panel is shown, the camera is centred on the player's vehicle, the zoom goes back
// to the size the camera had when the panel was created, and the gesture recognizer is switched
// on with the panel listening to its global gesture event; hiding the panel switches the
// recognizer off again, so a hidden panel hears no gestures. Dragging on the surface pans the
// camera without bounds (swipe_pan.h).
//
// The zoom buttons step the size by stepOrthographicSize without clamping it: each press leaves
// zoom-in usable while the size is above minOrthographicSize and zoom-out while it is below
// maxOrthographicSize. Their usable state is kept across hiding and showing, also when showing
// resets the size.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/gestures/gesture_event.h"
#include "platform/ui/button.h"

namespace Engine {
class Camera;
}

namespace Engine::Gestures {
class GestureRecognizer;
class PanGestureRecognizer;
}  // namespace Engine::Gestures

namespace Zelqor::Map {
class GestureTarget;
}

namespace Zelqor::Map {

class MinimapUI : public Engine::ComponentOf<MinimapUI, Engine::Behaviour> {
  public:
    // --- Set in the scene -----------------------------------------------------------------
    // Orthographic, looking down; the panel moves it and changes its orthographic size.
    Engine::Ref<Engine::Camera> minimapCamera;
    Engine::Ref<Zelqor::Map::GestureTarget> target;
    Engine::Ref<Engine::UI::Button> zoomInButton;
    Engine::Ref<Engine::UI::Button> zoomOutButton;
    // Kept with the scene's data; the pan is not bounded by them.
    Engine::Vec2 leftRightBorder{0, 0};
    Engine::Vec2 upDownBorder{0, 0};
    // World units per pan step.
    float movingSpeed = 2;
    float minOrthographicSize = 100;
    float maxOrthographicSize = 225;
    float stepOrthographicSize = 25;
    // The recognizer's main component, on an object of its own, and its drag recognizer.
    Engine::Ref<Engine::Gestures::GestureRecognizer> gestureRecognizer;
    Engine::Ref<Engine::Gestures::PanGestureRecognizer> recognizer;

    // Moves the camera over the player vehicle, keeping the camera's height and rotation. With no
    // player vehicle the camera stays where it is.
    void SetPlayerPosition();

  protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void Zoom(bool zoomIn);
    void OnGesture(const Engine::Gestures::GestureEvent& gesture);
    void SwitchRecognizer(bool on);

    float defaultOrthographicSize = 0;
    Engine::ListenerId zoomInListener_;
    Engine::ListenerId zoomOutListener_;
    Engine::ListenerId gestureListener_;
};

}  // namespace Zelqor::Map
