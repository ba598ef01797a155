/*
 * Turns stored preference values into a Settings the game can use as it stands, and writes one
 * back. Load brings numbers into range, while Store writes the fields unchecked, so a value out of
 * range is corrected only at the next Load. The session loads afresh for each frame it runs, which
 * is how a stored change takes effect without a restart.
 */
#include "runtime/settings.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/prefs.h"

namespace Engine::Runtime {

Settings Settings::Load() {
    using namespace PlainKeys;
    Settings s;
    const Settings defaults;
    float volume = kSoundVolume.Get();
    // A NaN fails both of clamp's comparisons and would come through unchanged, hence the test
    // first. A stored 1.7 becomes 1, but an infinity takes the default.
    s.soundVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : defaults.soundVolume;
    const float music = kMusicVolume.Get();
    s.musicVolume = std::isfinite(music) ? std::clamp(music, 0.0f, 1.0f) : defaults.musicVolume;
    s.touchLayout = kTouchLayout.Get() == 1 ? TouchLayout::Wheel : TouchLayout::Buttons;
    const int mode = kTouchControls.Get();
    // Any number other than 1 or 2, negative ones included, means WhenTouched.
    s.touchControls = mode == 1   ? TouchControlsMode::Always
                      : mode == 2 ? TouchControlsMode::Never
                                  : TouchControlsMode::WhenTouched;
    const float sensitivity = kSteeringSensitivity.Get();
    s.steeringSensitivity = std::isfinite(sensitivity) ? std::clamp(sensitivity, 0.5f, 2.0f)
                                                       : defaults.steeringSensitivity;
    // Pulled to the nearest level, not reset: a stored 7 becomes 2.
    s.qualityLevel = std::clamp(kQualityLevel.Get(), 0, 2);
    const int hour = kTimeOfDay.Get();
    // The range is tested before the cast, so a stored 4 becomes Day and not an unchecked enum
    // value.
    s.timeOfDay = hour >= 1 && hour <= 3 ? static_cast<TimeOfDay>(hour) : TimeOfDay::Day;
    s.speedUnit = Vehicle::StoredSpeedUnit();
    // Zero is kept as a valid cap: the session then sets no time budget for a frame.
    s.frameCap = std::clamp(kFrameCap.Get(), 0, 500);
    s.vsync = kVsync.Get() != 0;
    s.parkingAid = kParkingAid.Get() != 0;
    const int colours = kColours.Get();
    s.colours =
        colours >= 1 && colours <= 3 ? static_cast<ColourScheme>(colours) : ColourScheme::Standard;
    s.rumble = kRumble.Get() != 0;
    const float deadZone = kPadDeadZone.Get();
    s.padDeadZone =
        std::isfinite(deadZone) ? std::clamp(deadZone, 0.05f, 0.3f) : defaults.padDeadZone;
    const float response = kPadResponse.Get();
    s.padResponse =
        std::isfinite(response) ? std::clamp(response, 1.0f, 3.0f) : defaults.padResponse;
    s.textSize = kTextSize.Get() == 1 ? TextSize::Large : TextSize::Normal;
    const int traffic = kTraffic.Get();
    // Unlike the quality level, a number out of range takes the default: 7 is not pulled down to
    // 3.
    s.traffic = traffic >= 0 && traffic <= 3 ? traffic : defaults.traffic;
    return s;
}

void Settings::Store() const {
    using namespace PlainKeys;
    kSoundVolume.Set(soundVolume);
    kMusicVolume.Set(musicVolume);
    kTouchLayout.Set(static_cast<int>(touchLayout));
    kTouchControls.Set(static_cast<int>(touchControls));
    kSteeringSensitivity.Set(steeringSensitivity);
    kQualityLevel.Set(qualityLevel);
    kTimeOfDay.Set(static_cast<int>(timeOfDay));
    kSpeedUnit.Set(static_cast<int>(speedUnit));
    kFrameCap.Set(frameCap);
    kVsync.Set(vsync ? 1 : 0);
    kParkingAid.Set(parkingAid ? 1 : 0);
    kColours.Set(static_cast<int>(colours));
    kRumble.Set(rumble ? 1 : 0);
    kPadDeadZone.Set(padDeadZone);
    kPadResponse.Set(padResponse);
    kTextSize.Set(static_cast<int>(textSize));
    kTraffic.Set(traffic);
    Prefs::Save();
}

}  // namespace Engine::Runtime
