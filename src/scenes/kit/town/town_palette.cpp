/*
 * Gives each place in the town a district, each district a fixed set of colours, and each building
 * index repeatable pseudo-random numbers to choose with. Nothing here changes after it is first
 * set up, so the same input gives the same result on every call.
 */
#include "scenes/kit/town/town_palette.h"

#include <algorithm>

namespace Zelqor::Scenes {

using Engine::Color;

District DistrictAt(Engine::Vec2 at) {
    // Both bounds are strict: x = -170 and x = 160 still belong to the old town, and y plays no
    // part.
    if (at.x < -170)
        return District::Houses;
    if (at.x > 160)
        return District::Offices;
    return District::OldTown;
}

const DistrictLook& LookOf(District district) {
    // Static, so the returned reference stays valid after the call.
    static const DistrictLook kOldTown{
        Color::FromBytes(206, 150, 110),
        0.25f,
        Color::FromBytes(236, 228, 210),
        Color::FromBytes(52, 70, 92),
        Color::FromBytes(96, 92, 90),
        Color::FromBytes(160, 82, 58),
        0.5f,
        {Color::FromBytes(176, 48, 48), Color::FromBytes(40, 96, 70), Color::FromBytes(40, 70, 130),
         Color::FromBytes(200, 150, 40)}};
    static const DistrictLook kHouses{
        Color::FromBytes(230, 214, 190),
        0.2f,
        Color::FromBytes(248, 246, 240),
        Color::FromBytes(60, 80, 100),
        Color::FromBytes(104, 104, 108),
        Color::FromBytes(88, 92, 104),
        0.85f,
        {Color::FromBytes(70, 130, 160), Color::FromBytes(200, 120, 60),
         Color::FromBytes(110, 150, 80), Color::FromBytes(170, 70, 90)}};
    static const DistrictLook kOffices{
        Color::FromBytes(168, 176, 186),
        0.35f,
        Color::FromBytes(120, 128, 138),
        Color::FromBytes(70, 100, 130),
        Color::FromBytes(110, 112, 116),
        Color::FromBytes(90, 90, 96),
        0.0f,
        {Color::FromBytes(40, 60, 90), Color::FromBytes(30, 120, 140),
         Color::FromBytes(90, 90, 100), Color::FromBytes(180, 60, 40)}};
    switch (district) {
        case District::Houses:
            return kHouses;
        case District::Offices:
            return kOffices;
        case District::OldTown:
            break;
    }
    return kOldTown;
}

uint32_t Scatter(uint32_t index, uint32_t salt) {
    // Unsigned arithmetic wraps on overflow, which the mixing relies on; changing a constant or
    // shift would reshuffle every choice drawn from it.
    uint32_t h = index * 0x9E3779B1u ^ (salt + 0x7F4A7C15u) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float ScatterShare(uint32_t index, uint32_t salt) {
    // The remainder is at most 9999, so the share runs from 0 to 0.9999 and never reaches 1; a
    // remainder of 2500 gives 0.25.
    return static_cast<float>(Scatter(index, salt) % 10000u) / 10000.0f;
}

Color Mix(Color a, Color b, float t) {
    // t is not clamped: 0 gives a, 1 gives b, and values outside that range overshoot.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

Color Shade(Color c, float factor) {
    // Only the upper end is capped: 0.8 times 1.5 becomes 1, not 1.2. Alpha is kept.
    return {std::min(1.0f, c.r * factor), std::min(1.0f, c.g * factor),
            std::min(1.0f, c.b * factor), c.a};
}

}  // namespace Zelqor::Scenes
