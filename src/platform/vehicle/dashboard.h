// The in-game dashboard of the vehicle being driven: its speed in the player's unit, the drive
// direction (D, R or N), the handbrake, engine and low-fuel lamps, and an interstitial control.
//
// The reading (ReadDashboard) is plain data; the Dashboard component writes it into the UI
// elements the scene gives it, every frame, for the vehicle it is given or, with none, the
// package's current player vehicle.
//
// Setting a dashboard up in a scene: put the Dashboard on a UI object under the HUD's canvas
// (it stays switched on), give it a child panel that holds everything drawn, and assign
//   panel               the child: shown while there is a vehicle to show, hidden otherwise
//   speedText           a Text: the speed as a whole number ("42")
//   unitText            a Text: "km/h" or "mph"
//   speedGauge          an Image of type Filled: the share of the vehicle's top speed
//   directionText       a Text: "D", "R" or "N"
//   handbrakeLight, engineLight, lowFuelLight
//                       Images, coloured with their lit colour or lightOff
//   interstitialButton  a Button whose click runs ShowInterstitial
// Every element is optional. The game binds onShowInterstitial to its ad manager
// (hud/dashboard_ads_binding.h), because nothing of the vehicle package knows the game.
#pragma once

#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Engine::Vehicle {

class VehicleController;

enum class SpeedUnit : int32_t { KilometresPerHour = 0, MilesPerHour = 1 };

// The player's speed unit, as the settings store it (PlainKeys::kSpeedUnit). Anything but 1
// reads as km/h.
SpeedUnit StoredSpeedUnit();

// A speed in km/h (negative backwards) as the unit shows it: never negative.
float DisplaySpeed(float kmh, SpeedUnit unit);
const char* UnitLabel(SpeedUnit unit);

enum class DriveDirection { Drive, Reverse, Neutral };
// "D", "R" or "N".
const char* DirectionLetter(DriveDirection direction);

struct DashboardReading {
    // In unit, never negative.
    float speed = 0;
    SpeedUnit unit = SpeedUnit::KilometresPerHour;
    // The share of the vehicle's top speed in the way it drives (forwards or in reverse), 0..1.
    float speedShare = 0;
    // Neutral while nothing drives the wheels: the engine is not running or the driver's input
    // is switched off (the boarding countdown). Otherwise Reverse once the brake has selected
    // reverse at a standstill, Drive else.
    DriveDirection direction = DriveDirection::Neutral;
    bool handbrakeLight = false;
    // Lit while the engine is not running: stopped, still starting, or stalled on an empty tank.
    bool engineLight = false;
    bool lowFuelLight = false;
};

DashboardReading ReadDashboard(const VehicleController& vehicle, SpeedUnit unit);

class Dashboard : public ComponentOf<Dashboard, Behaviour> {
  public:
    // --- Set in the scene -----------------------------------------------------------------
    // None: the package's current player vehicle.
    Ref<VehicleController> vehicle;
    Ref<SceneObject> panel;
    Ref<UI::Text> speedText;
    Ref<UI::Text> unitText;
    Ref<UI::Image> speedGauge;
    Ref<UI::Text> directionText;
    Ref<UI::Image> handbrakeLight;
    Ref<UI::Image> engineLight;
    Ref<UI::Image> lowFuelLight;
    Ref<UI::Button> interstitialButton;
    Color handbrakeLit = Color::FromBytes(230, 40, 40);
    Color engineLit = Color::FromBytes(255, 170, 0);
    Color lowFuelLit = Color::FromBytes(255, 170, 0);
    Color lightOff = Color::FromBytes(60, 60, 60);

    // Raised by ShowInterstitial; the game listens. A copy has no listeners: they capture their
    // targets.
    NotCloned<Event<>> onShowInterstitial;

    // The dashboard's interstitial control.
    void ShowInterstitial() { onShowInterstitial.Invoke(); }

    // The vehicle shown now, or none.
    VehicleController* Shown() const;

    // After the frame's routines, so that the engine button and repairs of this frame show.
    void OnLateFrame() override;

  protected:
    // The interstitial control works while the dashboard is switched on.
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    void Write(const DashboardReading& reading);

    // A copy listens on its own.
    struct Listening {
        ListenerId button;
    };
    NotCloned<Listening> listening_;
};

}  // namespace Engine::Vehicle
