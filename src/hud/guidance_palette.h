// The colours that carry meaning in the game, in four schemes the player chooses from under the
// plain preference key kColours (platform/prefs/plain_keys.h, in the order of ColourScheme):
// standard, red-green safe, blue-yellow safe and high contrast. Every meaning-carrying colour of
// the interface and the town takes one of eight meanings, and each scheme gives every meaning a
// colour that stays apart from every other under the colour vision the scheme is made for:
//
//   Ahead      what is still to be driven: the route's dots not yet passed
//   Done       passed and good: passed dots, the start beacon, touched parking volumes, the
//              closeness bar, the stop's box while the bus stands in the bay, the
//              body gauge, a green traffic light
//   Caution    the fuel gauge, the engine and low-fuel lamps, an amber traffic light
//   Danger     the end beacon (stop here), the low-fuel sign and the fuel gauge while it shows,
//              the handbrake lamp, a red traffic light
//   Guide      the arrows at turns
//   Off        untouched parking volumes, unlit lamps
//   StarLit    earned stars
//   StarUnlit  stars still to earn
//
// Traffic lights carry their meaning by position and shape as well (TrafficLightLookOf), so
// that colour is never the only cue.
#pragma once

#include <array>
#include <string_view>

#include "platform/core/color.h"

namespace Zelqor::Hud {

enum class ColourScheme { Standard = 0, RedGreenSafe = 1, BlueYellowSafe = 2, HighContrast = 3 };
inline constexpr int kColourSchemeCount = 4;

enum class Meaning { Ahead, Done, Caution, Danger, Guide, Off, StarLit, StarUnlit };
inline constexpr int kMeaningCount = 8;

// Anything stored but 1, 2 or 3 reads as Standard.
ColourScheme StoredColourScheme();

using GuidancePalette = std::array<Engine::Color, kMeaningCount>;
const GuidancePalette& PaletteOf(ColourScheme scheme);
Engine::Color ColourOf(ColourScheme scheme, Meaning meaning);
std::string_view MeaningName(Meaning meaning);

// The town's traffic lights, for whoever builds them: each aspect has its colour, its lamp's
// place in the head (0 top, 2 bottom) and a picture of its own (names from the UI pictures).
enum class TrafficAspect { Stop, Caution, Go };
struct TrafficLightLook {
    Engine::Color colour;
    int slot = 0;
    const char* picture = "circle";
};
TrafficLightLook TrafficLightLookOf(TrafficAspect aspect, ColourScheme scheme);

}  // namespace Zelqor::Hud
