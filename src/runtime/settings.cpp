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
    s.soundVolume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : defaults.soundVolume;
    const float music = kMusicVolume.Get();
    s.musicVolume = std::isfinite(music) ? std::clamp(music, 0.0f, 1.0f) : defaults.musicVolume;
    s.touchLayout = kTouchLayout.Get() == 1 ? TouchLayout::Wheel : TouchLayout::Buttons;
    const int mode = kTouchControls.Get();
    s.touchControls = mode == 1   ? TouchControlsMode::Always
                      : mode == 2 ? TouchControlsMode::Never
                                  : TouchControlsMode::WhenTouched;
    const float sensitivity = kSteeringSensitivity.Get();
    s.steeringSensitivity = std::isfinite(sensitivity) ? std::clamp(sensitivity, 0.5f, 2.0f)
                                                       : defaults.steeringSensitivity;
    s.qualityLevel = std::clamp(kQualityLevel.Get(), 0, 2);
    s.speedUnit = Vehicle::StoredSpeedUnit();
    s.frameCap = std::clamp(kFrameCap.Get(), 0, 500);
    s.vsync = kVsync.Get() != 0;
    s.parkingAid = kParkingAid.Get() != 0;
    const int colours = kColours.Get();
    s.colours =
        colours >= 1 && colours <= 3 ? static_cast<ColourScheme>(colours) : ColourScheme::Standard;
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
    kSpeedUnit.Set(static_cast<int>(speedUnit));
    kFrameCap.Set(frameCap);
    kVsync.Set(vsync ? 1 : 0);
    kParkingAid.Set(parkingAid ? 1 : 0);
    kColours.Set(static_cast<int>(colours));
    Prefs::Save();
}

}  // namespace Engine::Runtime
