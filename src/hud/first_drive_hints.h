// The first drive's hints: on the first level of a fresh store, an overlay with the controls of
// the device the player drives with (keyboard, gamepad or touch, as InputInUse tells) and
// "park inside the bay to finish". It comes after the boarding countdown and the task box, one
// thing on screen at a time, and stays up until the bus first moves; then it goes for good,
// remembered under its own plain key, so it is shown once. A player who drives off while the
// task box still shows has found the controls: the overlay does not come up when they stop.
//
// Every frame, until the hints are done (late in the frame, once the device watch has seen it):
//   1. the key is stored: done, the overlay hidden;
//   2. unless the controller runs the first level (level mode, level index 0, Started), the
//      overlay is hidden and nothing else happens;
//   3. once the player vehicle rolls at movingSpeed or faster, shown or not, the overlay is
//      hidden, the key stored and the store written to disk;
//   4. while something it gives way to shows (the task box, the open map), the overlay is
//      hidden;
//   5. the overlay is shown with the controls of the device in use, which may change meanwhile.
//
// Setting it up in a scene: put it on an object of the HUD that stays switched on, and assign
//   panel          the overlay (a child object, hidden by the hints whenever they do not show)
//   controlsText   a Text in it: the controls, one per line
//   goalText       a Text in it: "park inside the bay to finish"
//   giveWayTo      what the overlay stands aside for while it shows: the task box, which comes
//                  first, and the map panel, which would lie under it; optional
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/vehicle/input_in_use.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {
class Text;
}

namespace Zelqor::Hud {

class FirstDriveHints : public Engine::ComponentOf<FirstDriveHints, Engine::Behaviour> {
  public:
    // PlainKeys::kFirstDriveHintsShown is set to 1 once the hints have been shown and the bus
    // has moved.
    static constexpr const char* kGoalText = "park inside the bay to finish";

    // --- Set in the scene -----------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::UI::Text> controlsText;
    Engine::Ref<Engine::UI::Text> goalText;
    std::vector<Engine::Ref<Engine::SceneObject>> giveWayTo;
    // km/h, either way, from which the bus counts as moving.
    float movingSpeed = 1.0f;

    // The controls of a device, one per line.
    static const char* ControlsFor(Engine::Vehicle::InputDevice device);

    bool Showing() const { return showing_; }
    bool Done() const { return done_; }

    void OnLateFrame() override;

  protected:
    void OnCreated() override;

  private:
    void Show(bool visible);
    bool OnFirstLevel() const;
    bool GivingWay() const;
    void Finish();

    bool showing_ = false;
    bool done_ = false;
};

}  // namespace Zelqor::Hud
