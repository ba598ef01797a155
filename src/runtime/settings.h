// The player's settings, stored in the preference store under plain keys of their own and read
// again every frame, so that a change made anywhere (a settings screen, another build) applies
// at once. Values out of range read as the nearest allowed one.
#pragma once

#include "platform/vehicle/dashboard.h"

namespace Engine::Runtime {

// The unit and its key are the vehicle dashboard's, which reads the same setting.
using Vehicle::SpeedUnit;

enum class TouchLayout { Buttons = 0, Wheel = 1 };
enum class TouchControlsMode { WhenTouched = 0, Always = 1, Never = 2 };

struct Settings {
    // Plain keys, one per setting.
    static constexpr const char* kSoundVolume = "SoundVolume";                  // float 0..1
    static constexpr const char* kMusicVolume = "MusicVolume";                  // float 0..1
    static constexpr const char* kTouchLayout = "TouchLayout";                  // int, TouchLayout
    static constexpr const char* kTouchControls = "TouchControls";              // int, mode
    static constexpr const char* kSteeringSensitivity = "SteeringSensitivity";  // float 0.5..2
    static constexpr const char* kQualityLevel = "QualityLevel";                // int 0..2
    static constexpr const char* kSpeedUnit = Vehicle::kSpeedUnitKey;           // int, SpeedUnit
    static constexpr const char* kFrameCap = "FrameCap";                        // int fps, 0 none
    static constexpr const char* kVsync = "Vsync";                              // int 0 or 1
    // Read by the game's parking aid, which is on unless this holds 0.
    static constexpr const char* kParkingAid = "ParkingAid";  // int 0 or 1

    float soundVolume = 1.0f;
    // The menus' music, apart from the sounds of play.
    float musicVolume = 0.5f;
    TouchLayout touchLayout = TouchLayout::Buttons;
    TouchControlsMode touchControls = TouchControlsMode::WhenTouched;
    float steeringSensitivity = 1.0f;
    int qualityLevel = 2;
    SpeedUnit speedUnit = SpeedUnit::KilometresPerHour;
    // Only holds frames back while vsync is off (or refused by the driver).
    int frameCap = 60;
    bool vsync = true;
    bool parkingAid = true;

    // The stored settings; absent keys give the defaults above.
    static Settings Load();
    // Writes every setting and saves the store to disk.
    void Store() const;
};

}  // namespace Engine::Runtime
