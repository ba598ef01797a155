// The player's settings, stored in the preference store under plain keys of their own and read
// again every frame, so that a change made anywhere (a settings screen, another build) applies
// at once. Values out of range read as the nearest allowed one.
#pragma once

#include "platform/prefs/plain_keys.h"
#include "platform/vehicle/dashboard.h"

namespace Engine::Runtime {

// The unit is the vehicle dashboard's, which reads the same setting.
using Vehicle::SpeedUnit;

enum class TouchLayout { Buttons = 0, Wheel = 1 };
enum class TouchControlsMode { WhenTouched = 0, Always = 1, Never = 2 };
enum class TextSize { Normal = 0, Large = 1 };
// How much larger the large text size draws every text.
inline constexpr float kLargeTextScale = 1.3f;
enum class ColourScheme { Standard = 0, RedGreenSafe = 1, BlueYellowSafe = 2, HighContrast = 3 };
enum class TimeOfDay { Day = 0, Evening = 1, Night = 2, Cycle = 3 };

// Each setting is stored under its key of plain_keys.h and starts out as that key's absent value.
struct Settings {
    float soundVolume = PlainKeys::kSoundVolume.absent;
    // The menus' music, apart from the sounds of play.
    float musicVolume = PlainKeys::kMusicVolume.absent;
    TouchLayout touchLayout = TouchLayout::Buttons;
    TouchControlsMode touchControls = TouchControlsMode::WhenTouched;
    float steeringSensitivity = PlainKeys::kSteeringSensitivity.absent;
    int qualityLevel = PlainKeys::kQualityLevel.absent;
    // Read by the town (scenes/kit/town/time_of_day.h).
    TimeOfDay timeOfDay = static_cast<TimeOfDay>(PlainKeys::kTimeOfDay.absent);
    SpeedUnit speedUnit = SpeedUnit::KilometresPerHour;
    // Only holds frames back while vsync is off (or refused by the driver).
    int frameCap = PlainKeys::kFrameCap.absent;
    bool vsync = PlainKeys::kVsync.absent != 0;
    // Read by the game's parking aid.
    bool parkingAid = PlainKeys::kParkingAid.absent != 0;
    // Read by the game's HUD and town (hud/guidance_palette.h).
    ColourScheme colours = static_cast<ColourScheme>(PlainKeys::kColours.absent);
    bool rumble = PlainKeys::kRumble.absent != 0;
    // Of the stick's travel, the share that does nothing.
    float padDeadZone = PlainKeys::kPadDeadZone.absent;
    // The stick's response past the dead zone: travel to this power, so that above 1 small moves
    // steer finely and the lock comes at the end.
    float padResponse = PlainKeys::kPadResponse.absent;
    TextSize textSize = static_cast<TextSize>(PlainKeys::kTextSize.absent);
    // Read by the town's traffic: 0 off, 1 light, 2 normal, 3 busy.
    int traffic = PlainKeys::kTraffic.absent;

    // The stored settings; absent keys give the defaults above.
    static Settings Load();
    // Writes every setting and saves the store to disk.
    void Store() const;
};

}  // namespace Engine::Runtime
