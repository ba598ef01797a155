// Every plain (unencrypted) entry the game keeps in the preference store: the name it is stored
// under, its type, and what it reads as while absent (or while it holds another type). Players'
// stored files depend on these names and on what each value means, so none of them changes.
// The game's progress and economy entries are encrypted and are named by save/prefs_util.h.
//
// The list sits beside the store rather than with the game because plain entries are read in
// every layer: the engine's dashboard reads the speed unit, the windowed runtime (which may
// include only the engine) reads and writes the settings, and the game reads the rest.
#pragma once

#include <string>

namespace Engine {

template <class T>
struct PlainKey {
    const char* name;
    T absent;

    T Get() const;
    void Set(T value) const;
    bool IsStored() const;
};

// An entry holding text, empty while absent.
struct PlainTextKey {
    const char* name;

    std::string Get() const;
    void Set(const std::string& value) const;
    bool IsStored() const;
    void Delete() const;
};

// A family of entries, one per vehicle or level: prefix, the number, suffix ("Truck" 2 "").
template <class T>
struct NumberedPlainKey {
    const char* prefix;
    const char* suffix;
    T absent;

    std::string Name(int number) const;
    T Get(int number) const;
    void Set(int number, T value) const;
};

namespace PlainKeys {

// What the older entries that are flags hold when set: owned, done, on.
inline constexpr int kYes = 3;

// --- The player's settings, read again every frame ---------------------------------------------
inline constexpr PlainKey<float> kSoundVolume{"SoundVolume", 1.0f};  // 0..1
// The menus' music, apart from the sounds of play.
inline constexpr PlainKey<float> kMusicVolume{"MusicVolume", 0.5f};  // 0..1
// Touch layout: 0 buttons, 1 wheel.
inline constexpr PlainKey<int> kTouchLayout{"TouchLayout", 0};
// When the touch controls show: 0 once touched, 1 always, 2 never.
inline constexpr PlainKey<int> kTouchControls{"TouchControls", 0};
inline constexpr PlainKey<float> kSteeringSensitivity{"SteeringSensitivity", 1.0f};  // 0.5..2
inline constexpr PlainKey<int> kQualityLevel{"QualityLevel", 2};                     // 0..2
// The dashboard's unit: 1 mph, anything else km/h.
inline constexpr PlainKey<int> kSpeedUnit{"SpeedUnit", 0};
// Frames a second while vsync is off; 0 holds none back.
inline constexpr PlainKey<int> kFrameCap{"FrameCap", 60};
inline constexpr PlainKey<int> kVsync{"Vsync", 1};
// The parking aid is on unless this holds 0.
inline constexpr PlainKey<int> kParkingAid{"ParkingAid", 1};
// The colours of what carries meaning: 0 standard, 1 red-green safe, 2 blue-yellow safe, 3 high
// contrast; anything else reads as standard.
inline constexpr PlainKey<int> kColours{"Colours", 0};
// Gamepad rumble is on unless this holds 0.
inline constexpr PlainKey<int> kRumble{"Rumble", 1};
// The share of the stick's travel that does nothing, and the power its travel past that is raised
// to.
inline constexpr PlainKey<float> kPadDeadZone{"PadDeadZone", 0.12f};  // 0.05..0.3
inline constexpr PlainKey<float> kPadResponse{"PadResponse", 1.5f};   // 1..3
// 0 normal, 1 large.
inline constexpr PlainKey<int> kTextSize{"TextSize", 0};
// Where the player put each touch control and how large (runtime/touch/touch_layout.h); absent,
// they sit where they were built.
inline constexpr PlainTextKey kTouchControlPlaces{"TouchControlPlaces"};
// The town's hour: 0 day, 1 evening, 2 night, 3 a cycle through them.
inline constexpr PlainKey<int> kTimeOfDay{"TimeOfDay", 0};
// How much traffic the town has: 0 off, 1 light, 2 normal, 3 busy.
inline constexpr PlainKey<int> kTraffic{"Traffic", 2};

// --- The garage --------------------------------------------------------------------------------
// The index of the vehicle the player drives, stored by the garage on every step through it. An
// index beyond the vehicles a scene has stands for the last of them, one below for the first.
inline constexpr PlainKey<int> kChosenVehicle{"TruckID", 0};
// kYes once vehicle N is owned; no other value counts.
inline constexpr NumberedPlainKey<int> kVehicleOwned{"Truck", "", 0};
// 1 once the free-vehicle offer was taken.
inline constexpr PlainKey<int> kFreeVehicleTaken{"freecar", 0};
// The garage's own coin counter.
inline constexpr PlainKey<int> kGarageCoins{"GarageMoney", 0};

// --- The first run -----------------------------------------------------------------------------
// kYes once the first run's entries below were written.
inline constexpr PlainKey<int> kFirstRunDone{"FirstRun2", 0};
// The coin counter of the older bookkeeping; the first run writes the starting score.
inline constexpr PlainKey<int> kPlainCoins{"Coins", 0};
// Written by the first run and read by nothing since; older stored data has them.
inline constexpr PlainKey<int> kCarLevelNum{"CarLevelNum", 0};
inline constexpr PlainKey<int> kBusLevelNum{"BusLevelNum", 0};
// Vehicle N's body colour, which the garage's customisation reads (below).
inline constexpr NumberedPlainKey<int> kTruckColor{"TruckColor", "", 0};
inline constexpr PlainKey<int> kAmbientSound{"AmbientSound", 0};
inline constexpr PlainKey<int> kSea{"Sea", 0};
inline constexpr NumberedPlainKey<int> kCarOwned{"Car", "", 0};
inline constexpr NumberedPlainKey<int> kBusOwned{"Bus", "", 0};
inline constexpr PlainKey<int> kLevelXP{"LevelXP", 0};
// The first part of each kind that vehicle N owns ("2Ring0").
inline constexpr NumberedPlainKey<int> kFirstRing{"", "Ring0", 0};
inline constexpr NumberedPlainKey<int> kFirstExhaust{"", "Exhaust0", 0};
inline constexpr NumberedPlainKey<int> kFirstGuard{"", "Guard0", 0};
inline constexpr NumberedPlainKey<int> kFirstHorn{"", "Horn0", 0};
inline constexpr NumberedPlainKey<int> kFirstRoof{"", "Roof0", 0};

// --- The garage's customisation ----------------------------------------------------------------
// kYes once vehicle N owns part k of a kind ("2Roof1"). Part 0 of each kind is the part a bus
// comes with: the first run marks it owned (the kFirst keys above) and it counts as owned anyway.
inline constexpr NumberedPlainKey<int> kRingOwned[] = {
    kFirstRing, {"", "Ring1", 0}, {"", "Ring2", 0}, {"", "Ring3", 0}};
inline constexpr NumberedPlainKey<int> kExhaustOwned[] = {
    kFirstExhaust, {"", "Exhaust1", 0}, {"", "Exhaust2", 0}, {"", "Exhaust3", 0}};
inline constexpr NumberedPlainKey<int> kGuardOwned[] = {
    kFirstGuard, {"", "Guard1", 0}, {"", "Guard2", 0}, {"", "Guard3", 0}};
inline constexpr NumberedPlainKey<int> kHornOwned[] = {
    kFirstHorn, {"", "Horn1", 0}, {"", "Horn2", 0}, {"", "Horn3", 0}};
inline constexpr NumberedPlainKey<int> kRoofOwned[] = {
    kFirstRoof, {"", "Roof1", 0}, {"", "Roof2", 0}, {"", "Roof3", 0}};
// The part of each kind that vehicle N has fitted, 0 to 3 ("2RoofFitted").
inline constexpr NumberedPlainKey<int> kRingFitted{"", "RingFitted", 0};
inline constexpr NumberedPlainKey<int> kExhaustFitted{"", "ExhaustFitted", 0};
inline constexpr NumberedPlainKey<int> kGuardFitted{"", "GuardFitted", 0};
inline constexpr NumberedPlainKey<int> kHornFitted{"", "HornFitted", 0};
inline constexpr NumberedPlainKey<int> kRoofFitted{"", "RoofFitted", 0};
// Vehicle N's body colour is kTruckColor (above): a place in the garage's palette, whose first
// places are the vehicles' own body colours in the garage's order, so the first run's 0 and 1
// give the first two vehicles their own colours; while absent, vehicle N has place N. Its
// second colour is a place in the same palette, its own stripe colour while absent.
inline constexpr NumberedPlainKey<int> kSecondColor{"TruckSecondColor", "", -1};

// --- Levels, in the older bookkeeping ------------------------------------------------------------
// The level played, as the older bookkeeping counts it; the best times and stars below end in it.
inline constexpr PlainKey<int> kLegacyLevel{"TruckLevelID", 0};
// One more than the furthest level reached; the first run writes 1.
inline constexpr PlainKey<int> kLegacyLevelsReached{"TruckLevelNum", 0};
inline constexpr PlainKey<int> kPassedLevels{"PassedLevels", 0};
inline constexpr PlainKey<int> kTotalPassed{"TotalPassed", 0};
inline constexpr PlainKey<int> kTotalFailed{"TotalFailed", 0};
// The best result of level N: the most time left, and the stars it gave.
inline constexpr NumberedPlainKey<float> kLegacyBestMinutes{"TruckMinutes", "", 0.0f};
inline constexpr NumberedPlainKey<float> kLegacyBestSeconds{"TruckSeconds", "", 0.0f};
inline constexpr NumberedPlainKey<int> kLegacyStars{"Star", "", 0};

// --- The driving scene -------------------------------------------------------------------------
// 1 once the free repair or the free refuel was granted.
inline constexpr PlainKey<int> kFreeRepairGranted{"damage", 0};
inline constexpr PlainKey<int> kFreeRefuelGranted{"benzin", 0};
// Set once the first drive's control hints were shown; only its presence counts.
inline constexpr PlainKey<int> kFirstDriveHintsShown{"FirstDriveHintsShown", 0};
// Where the draggable HUD icon (the map button) docks.
inline constexpr PlainKey<float> kDragIconX{"DragIconPosX", -450.0f};
inline constexpr PlainKey<float> kDragIconY{"DragIconPosY", 0.0f};

}  // namespace PlainKeys

}  // namespace Engine
