#include "hud/guidance_palette.h"

#include "platform/prefs/plain_keys.h"

namespace Zelqor::Hud {
namespace {

using Engine::Color;

// In the order of Meaning. The safe schemes draw on colours known to stay apart for the matching
// colour blindness: blue against orange for red-green, green against pink and red for
// blue-yellow. Ahead is white and Off dark grey in every scheme, so that the route and the
// unlit lamps read the same whatever the choice.
constexpr std::array<GuidancePalette, kColourSchemeCount> kPalettes{{
    // Standard.
    {Color::FromBytes(255, 255, 255), Color::FromBytes(40, 200, 90), Color::FromBytes(235, 120, 20),
     Color::FromBytes(215, 35, 35), Color::FromBytes(80, 200, 255), Color::FromBytes(55, 55, 55),
     Color::FromBytes(255, 215, 40), Color::FromBytes(255, 255, 255, 110)},
    // Red-green safe.
    {Color::FromBytes(255, 255, 255), Color::FromBytes(0, 114, 178), Color::FromBytes(230, 159, 0),
     Color::FromBytes(190, 70, 0), Color::FromBytes(86, 180, 233), Color::FromBytes(55, 55, 55),
     Color::FromBytes(255, 240, 120), Color::FromBytes(255, 255, 255, 110)},
    // Blue-yellow safe.
    {Color::FromBytes(255, 255, 255), Color::FromBytes(0, 158, 115),
     Color::FromBytes(204, 121, 167), Color::FromBytes(213, 40, 40), Color::FromBytes(0, 90, 200),
     Color::FromBytes(55, 55, 55), Color::FromBytes(255, 190, 0),
     Color::FromBytes(255, 255, 255, 110)},
    // High contrast.
    {Color::FromBytes(255, 255, 255), Color::FromBytes(0, 90, 255), Color::FromBytes(255, 120, 0),
     Color::FromBytes(180, 0, 0), Color::FromBytes(0, 230, 255), Color::FromBytes(55, 55, 55),
     Color::FromBytes(255, 215, 0), Color::FromBytes(255, 255, 255, 110)},
}};

}  // namespace

ColourScheme StoredColourScheme() {
    const int stored = Engine::PlainKeys::kColours.Get();
    return stored >= 1 && stored < kColourSchemeCount ? static_cast<ColourScheme>(stored)
                                                      : ColourScheme::Standard;
}

const GuidancePalette& PaletteOf(ColourScheme scheme) {
    return kPalettes[static_cast<size_t>(scheme)];
}

Engine::Color ColourOf(ColourScheme scheme, Meaning meaning) {
    return PaletteOf(scheme)[static_cast<size_t>(meaning)];
}

std::string_view MeaningName(Meaning meaning) {
    static constexpr std::string_view names[] = {"ahead", "done", "caution",  "danger",
                                                 "guide", "off",  "star lit", "star unlit"};
    return names[static_cast<int>(meaning)];
}

TrafficLightLook TrafficLightLookOf(TrafficAspect aspect, ColourScheme scheme) {
    switch (aspect) {
        case TrafficAspect::Stop:
            return {ColourOf(scheme, Meaning::Danger), 0, "rounded"};
        case TrafficAspect::Caution:
            return {ColourOf(scheme, Meaning::Caution), 1, "circle"};
        case TrafficAspect::Go:
            return {ColourOf(scheme, Meaning::Done), 2, "arrow_up"};
    }
    return {};
}

}  // namespace Zelqor::Hud
