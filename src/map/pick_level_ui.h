// The trip preview of infinite mode: the play-level panel the HUD opens when the bus parks at an
// offered start stop. Opening it stops the vehicle, fills in the selected trip's reward, length
// and time limit, and has the game controller show the trip's route over the town, seen by a
// camera over the whole town (wholeCamera). The trip itself is started by the panel's play
// control through the controller; the close control runs Close and hides the panel.
//
// The HUD keeps showing the panel every frame while the bus stays parked at the stop; only a
// change from hidden to shown sets the panel up again.
//
// Dragging on the panel's surface can pan wholeCamera, but the panel connects its gesture
// handler to nothing and switches no recognizer on or off: the scene decides whether gestures
// reach it.
//
// A panel shown with nothing to preview (no game controller or no selected trip) leaves the
// vehicle, its texts and the route alone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/gestures/gesture_event.h"
#include "platform/ui/text.h"

namespace Engine {
class Camera;
}

namespace Zelqor::Map {
class GestureTarget;
}

namespace Zelqor::Map {

class PickLevelUI : public Engine::ComponentOf<PickLevelUI, Engine::Behaviour> {
  public:
    // --- Set in the scene -----------------------------------------------------------------
    Engine::Ref<Engine::Camera> wholeCamera;
    Engine::Ref<Zelqor::Map::GestureTarget> target;
    Engine::Ref<Engine::UI::Text> costText;
    Engine::Ref<Engine::UI::Text> distanceText;
    Engine::Ref<Engine::UI::Text> timerText;
    // World units per pan step.
    float movingSpeed = 2;

    // Closed without playing: the controller hides the route again, shows the start icons and
    // gives the vehicle back. Hiding the panel is left to the close control.
    void Close();

    // The pan step with wholeCamera, for the scene to connect to a recognizer's gesture event.
    void OnGesture(const Engine::Gestures::GestureEvent& gesture);

  protected:
    void OnEnabled() override;

  private:
    void Setup();

    // Metres shown per waypoint of the route.
    int distanceModifier = 25;
};

}  // namespace Zelqor::Map
