#include "runtime/settings.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs/prefs.h"

namespace Engine::Runtime {

Settings Settings::Load() {
    Settings s;
    const Settings defaults;
    float volume = Prefs::GetFloat(kSoundVolume, defaults.soundVolume);
    s.soundVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : defaults.soundVolume;
    const float music = Prefs::GetFloat(kMusicVolume, defaults.musicVolume);
    s.musicVolume = std::isfinite(music) ? std::clamp(music, 0.0f, 1.0f) : defaults.musicVolume;
    s.touchLayout = Prefs::GetInt(kTouchLayout, 0) == 1 ? TouchLayout::Wheel : TouchLayout::Buttons;
    const int mode = Prefs::GetInt(kTouchControls, 0);
    s.touchControls = mode == 1   ? TouchControlsMode::Always
                      : mode == 2 ? TouchControlsMode::Never
                                  : TouchControlsMode::WhenTouched;
    const float sensitivity = Prefs::GetFloat(kSteeringSensitivity, defaults.steeringSensitivity);
    s.steeringSensitivity = std::isfinite(sensitivity) ? std::clamp(sensitivity, 0.5f, 2.0f)
                                                       : defaults.steeringSensitivity;
    s.qualityLevel = std::clamp(Prefs::GetInt(kQualityLevel, defaults.qualityLevel), 0, 2);
    s.speedUnit = Vehicle::StoredSpeedUnit();
    s.frameCap = std::clamp(Prefs::GetInt(kFrameCap, defaults.frameCap), 0, 500);
    s.vsync = Prefs::GetInt(kVsync, 1) != 0;
    s.parkingAid = Prefs::GetInt(kParkingAid, 1) != 0;
    return s;
}

void Settings::Store() const {
    Prefs::SetFloat(kSoundVolume, soundVolume);
    Prefs::SetFloat(kMusicVolume, musicVolume);
    Prefs::SetInt(kTouchLayout, static_cast<int>(touchLayout));
    Prefs::SetInt(kTouchControls, static_cast<int>(touchControls));
    Prefs::SetFloat(kSteeringSensitivity, steeringSensitivity);
    Prefs::SetInt(kQualityLevel, qualityLevel);
    Prefs::SetInt(kSpeedUnit, static_cast<int>(speedUnit));
    Prefs::SetInt(kFrameCap, frameCap);
    Prefs::SetInt(kVsync, vsync ? 1 : 0);
    Prefs::SetInt(kParkingAid, parkingAid ? 1 : 0);
    Prefs::Save();
}

}  // namespace Engine::Runtime
