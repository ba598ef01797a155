// The colours of the town's surfaces and of its districts: the old town at the centre in warm
// stone and brick, the houses to the west in pastels under tiled roofs, the offices to the east in
// concrete and glass. A district tints its buildings' own colours and picks their trims, roofs
// and awnings, so that a player can tell where they are from the look of a street.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace Zelqor::Scenes {

namespace Surface {
inline constexpr Engine::Color kAsphalt = Engine::Color::FromBytes(70, 72, 78);
inline constexpr Engine::Color kGutter = Engine::Color::FromBytes(56, 57, 62);
inline constexpr Engine::Color kPaint = Engine::Color::FromBytes(238, 236, 226);
inline constexpr Engine::Color kKerb = Engine::Color::FromBytes(206, 204, 196);
inline constexpr Engine::Color kPaving = Engine::Color::FromBytes(184, 178, 168);
inline constexpr Engine::Color kPavingDark = Engine::Color::FromBytes(168, 163, 154);
inline constexpr Engine::Color kMetal = Engine::Color::FromBytes(62, 68, 74);
inline constexpr Engine::Color kLampGlass = Engine::Color::FromBytes(236, 232, 214);
inline constexpr Engine::Color kLampGlow = Engine::Color::FromBytes(255, 222, 150);
inline constexpr Engine::Color kLampPool = Engine::Color::FromBytes(255, 200, 120);
inline constexpr Engine::Color kWindowGlow = Engine::Color::FromBytes(255, 214, 140);
}  // namespace Surface

enum class District { OldTown, Houses, Offices };

struct DistrictLook {
    Engine::Color tint;  // the buildings' colours are drawn towards it
    float tintShare;     // by this much
    Engine::Color trim;  // window frames, sills, parapets
    Engine::Color glass;
    Engine::Color roof;   // flat roofs
    Engine::Color tiles;  // pitched roofs
    float pitchedShare;   // of the low buildings, how many have a pitched roof
    std::array<Engine::Color, 4> awnings;
};

District DistrictAt(Engine::Vec2 at);
const DistrictLook& LookOf(District district);

// A stable number from a building's index and a salt: the same town always looks the same.
uint32_t Scatter(uint32_t index, uint32_t salt);
// 0 to 1 from the same.
float ScatterShare(uint32_t index, uint32_t salt);

Engine::Color Mix(Engine::Color a, Engine::Color b, float t);
Engine::Color Shade(Engine::Color c, float factor);

}  // namespace Zelqor::Scenes
