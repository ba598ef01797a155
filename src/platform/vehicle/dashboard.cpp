/*
 * Turns the state of a vehicle into a plain reading and copies that into the dashboard's UI
 * elements. Each late frame, OnLateFrame picks the vehicle through Shown, shows or hides the panel
 * to match, and passes the result of ReadDashboard to Write. ReadDashboard touches no UI, so the
 * rules for speed, direction and lamps can be checked without a scene. The click listener is
 * separate and lives from OnEnabled to OnDisabled.
 */
#include "platform/vehicle/dashboard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Engine::Vehicle {
namespace {

constexpr float kKmhPerMph = 1.609344f;

void Light(const Ref<UI::Image>& lamp, bool lit, Color litColor, Color offColor) {
    if (lamp)
        lamp->color = lit ? litColor : offColor;
}

void SetText(const Ref<UI::Text>& label, const std::string& text) {
    if (label)
        label->text = text;
}

}  // namespace

SpeedUnit StoredSpeedUnit() {
    return PlainKeys::kSpeedUnit.Get() == 1 ? SpeedUnit::MilesPerHour
                                            : SpeedUnit::KilometresPerHour;
}

float DisplaySpeed(float kmh, SpeedUnit unit) {
    // NaN and infinity show as 0, so the rounding in Write gets a finite number.
    if (!std::isfinite(kmh))
        return 0.0f;
    const float speed = std::fabs(kmh);
    // 100 km/h gives about 62.14 mph, written as "62".
    return unit == SpeedUnit::MilesPerHour ? speed / kKmhPerMph : speed;
}

const char* UnitLabel(SpeedUnit unit) {
    return unit == SpeedUnit::MilesPerHour ? "mph" : "km/h";
}

const char* DirectionLetter(DriveDirection direction) {
    switch (direction) {
        case DriveDirection::Drive:
            return "D";
        case DriveDirection::Reverse:
            return "R";
        case DriveDirection::Neutral:
            break;
    }
    return "N";
}

DashboardReading ReadDashboard(const VehicleController& vehicle, SpeedUnit unit) {
    DashboardReading r;
    const float kmh = vehicle.SpeedKmh();
    r.unit = unit;
    r.speed = DisplaySpeed(kmh, unit);
    const float top =
        vehicle.Reversing() ? vehicle.handling.reverseSpeed : vehicle.handling.topSpeed;
    // The share is taken in km/h whatever unit is displayed, so the gauge does not move when the
    // unit changes. At -30 km/h in reverse with a reverseSpeed of 40 it is 0.75. A top speed of
    // zero gives an empty gauge instead of a division by zero.
    r.speedShare =
        top > 0.0f ? std::clamp(DisplaySpeed(kmh, SpeedUnit::KilometresPerHour) / top, 0.0f, 1.0f)
                   : 0.0f;
    // Switched-off control alone gives "N" but leaves the engine lamp dark, as that lamp follows
    // engineOn only.
    if (!vehicle.engineOn || !vehicle.controlEnabled) {
        r.direction = DriveDirection::Neutral;
    } else {
        r.direction = vehicle.Reversing() ? DriveDirection::Reverse : DriveDirection::Drive;
    }
    r.handbrakeLight = vehicle.handbrake > 0.0f;
    r.engineLight = !vehicle.engineOn;
    r.lowFuelLight = vehicle.FuelLow();
    return r;
}

VehicleController* Dashboard::Shown() const {
    if (vehicle)
        return vehicle.Get();
    return PlayerVehicle::Current();
}

void Dashboard::OnEnabled() {
    if (interstitialButton) {
        // The listener captures this, so the id is kept for OnDisabled to remove it. The id
        // belongs to this button: interstitialButton should stay the same while the dashboard is
        // enabled.
        listening_.button = interstitialButton->onClick.AddListener([this] { ShowInterstitial(); });
    }
}

void Dashboard::OnDisabled() {
    if (interstitialButton)
        interstitialButton->onClick.RemoveListener(listening_.button);
    listening_ = Listening{};
}

void Dashboard::OnLateFrame() {
    const VehicleController* shown = Shown();
    // SetActive is called only when the state really changes, not every frame.
    if (panel && panel->ActiveSelf() != (shown != nullptr))
        panel->SetActive(shown != nullptr);
    // The unit is read again each frame, so a changed setting shows without a notification. With
    // no vehicle the elements keep their last values.
    if (shown)
        Write(ReadDashboard(*shown, StoredSpeedUnit()));
}

void Dashboard::Write(const DashboardReading& reading) {
    SetText(speedText, std::to_string(std::lround(reading.speed)));
    SetText(unitText, UnitLabel(reading.unit));
    // The gauge has no helper like the others, so its missing element is tested here.
    if (speedGauge)
        speedGauge->SetFillAmount(reading.speedShare);
    SetText(directionText, DirectionLetter(reading.direction));
    Light(handbrakeLight, reading.handbrakeLight, handbrakeLit, lightOff);
    Light(engineLight, reading.engineLight, engineLit, lightOff);
    Light(lowFuelLight, reading.lowFuelLight, lowFuelLit, lightOff);
}

}  // namespace Engine::Vehicle
