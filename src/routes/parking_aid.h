// The parking aid: while a level or trip is being driven and the bus is within 40 m of the end
// stop's bay, it shows how the bus stands against the bay (the distance between their centres,
// the sideways offset and the angle to the bay's axis), which of the six parking volumes the bus
// already touches, and beeps: faster as the distance falls, steady once all six are touched.
// It reads the stops' shared parking flags and never writes them; it changes nothing of the game.
// Off when the player's setting says so; on by default.
//
// The bay of a stop is found from its six volumes: its centre is the middle of all six, its axis
// runs from the back volume to the front volume (a bus parks facing its front). The bus's centre
// is its root object's placement, on the ground under the middle of its body.
//
// Every frame, late (after the physics contacts that set the flags and the vehicle's own frame):
//   1. the setting is off: the panel is hidden and nothing else happens;
//   2. without a controller in the Started state with a selected level whose end stop is
//      switched on and has a back and a front volume, or without a player vehicle: hidden;
//   3. the bus's figures against the bay; beyond 40 m: hidden;
//   4. the shared flags of the six volumes are read;
//   5. the panel is shown and its elements written;
//   6. a beep when the aid has just come up, and then each time the beep interval for the
//      distance (or the steady interval) has passed in game time; the last beeps (within
//      kLastBeepsDistance, or all six touched) ask for a short rumble of the gamepad.
//
// Setting it up in a scene: put it on an object of the HUD that stays switched on (an audio
// source on the same object plays the beeps; one is added if there is none), and assign
//   panel          a child object holding everything drawn; hidden whenever the aid is not up
//   distanceText   a Text, where the bay's centre lies along the bay from the bus's centre:
//                  "Bay 12.4 m ahead", "Bay 1.5 m behind" or "On the mark"
//   sidewaysText   a Text, where it lies across: "Bay 0.6 m to the left", "... to the right" or
//                  "In line"
//   angleText      a Text, how the bus is turned against the bay: "Turned 10° right",
//                  "Turned 10° left" or "Straight"
//   closenessGauge an Image of type Filled: 0 at 40 m, 1 on the bay's centre
//   bayPicture, busPicture  two RectTransforms of a top-down picture with the bay's front up:
//                  the bay drawn a little larger than the bus (as the bays are laid out) and the
//                  bus moved and turned within it, pictureScale pixels a metre, kept within
//                  pictureReach pixels of the bay's centre when far off
//   volumeLights   six Images, in the order of BusStopTriggerType (back, back left, back right,
//                  front, front left, front right), coloured touchedColor or untouchedColor
// Every element is optional.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/audio/audio_clip.h"
#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "routes/parking_bay.h"

namespace Engine {
class AudioSource;
class SceneObject;
}  // namespace Engine

namespace Engine::UI {
class Image;
class RectTransform;
class Text;
}  // namespace Engine::UI

namespace Zelqor::Routes {
class BusStop;
}

namespace Zelqor::Routes {

struct ParkingAidReading {
    BayFigures figures;
    // The shared parking flags, in the order of BusStopTriggerType.
    std::array<bool, 6> touched{};

    bool AllTouched() const;
};

class ParkingAid : public Engine::ComponentOf<ParkingAid, Engine::Behaviour> {
  public:
    // The player's setting (PlainKeys::kParkingAid): on unless it holds 0.
    static bool SettingOn();
    // Within this many metres of the bay's centre each beep also shakes the gamepad gently.
    static constexpr float kLastBeepsDistance = 4.0f;
    static constexpr float kLastBeepsRumble = 0.25f;
    static constexpr float kLastBeepsRumbleSeconds = 0.06f;

    // --- Set in the scene -----------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::UI::Text> distanceText;
    Engine::Ref<Engine::UI::Text> sidewaysText;
    Engine::Ref<Engine::UI::Text> angleText;
    Engine::Ref<Engine::UI::Image> closenessGauge;
    std::array<Engine::Ref<Engine::UI::Image>, 6> volumeLights;
    Engine::Ref<Engine::UI::RectTransform> bayPicture;
    Engine::Ref<Engine::UI::RectTransform> busPicture;
    float pictureScale = 5.0f;
    Engine::Vec2 pictureReach{30, 40};
    // Metres the bay's picture is wider and longer than the bus.
    Engine::Vec2 bayMargin{0.8f, 1.7f};
    // The share of the sound volume for the beeps: a steady tone sits under the engine.
    float beepVolume = 0.35f;
    Engine::Color touchedColor = Engine::Color::FromBytes(60, 200, 80);
    Engine::Color untouchedColor = Engine::Color::FromBytes(90, 90, 90, 200);
    // None: the one on this object.
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> beepClip = Engine::AudioClip::Create("beep");

    // The bay of a stop; false when it lacks its back or its front volume.
    static bool BayOf(const Zelqor::Routes::BusStop& stop, ParkingBay& bay);

    // What the aid shows now; none while it is not up.
    const std::optional<ParkingAidReading>& Reading() const { return shown_.reading; }

    void OnLateFrame() override;

  protected:
    void OnCreated() override;
    void OnDisabled() override;

  private:
    const Zelqor::Routes::BusStop* DrivenEndStop() const;
    void Hide();
    void Write(const ParkingAidReading& reading, Engine::Vec3 busSize);
    void DrawPicture(const BayFigures& figures, Engine::Vec3 busSize);
    void Beep(float interval);

    // What the aid is showing; a copy shows nothing yet.
    struct Shown {
        std::optional<ParkingAidReading> reading;
        float sinceBeep = 0;
    };
    Engine::NotCloned<Shown> shown_;
};

}  // namespace Zelqor::Routes
