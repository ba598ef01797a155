/*
 * Keeps an hour of the day and turns it into sunlight, sky colours and lamps switched on or off.
 * Each frame Follow sets or advances hour_ from the stored setting, then Apply blends the two key
 * looks around that hour and writes the result to the scene. applied_ holds the hour last written,
 * so small changes cost nothing until they add up to a step.
 */
#include "scenes/kit/town/time_of_day.h"

#include <array>
#include <cmath>

#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "scenes/kit/town/town_palette.h"

namespace Zelqor::Scenes {
namespace {

using Engine::Color;

struct Key {
    float hour;
    Daylight look;
};

// A moon stands in for the sun at night: a dim blue light from high up, which keeps shapes and
// the vehicles' own lights readable.
const std::array<Key, 4>& Keys() {
    // Hours must rise through the table, since each key is blended with the next and the last with
    // the first.
    static const std::array<Key, 4> keys = {{
        {7,
         {16, -115, Color{1.0f, 0.80f, 0.62f, 1}, Color{0.36f, 0.38f, 0.46f, 1},
          Color::FromBytes(96, 134, 196), Color::FromBytes(246, 204, 172),
          Color::FromBytes(255, 214, 170), Color::FromBytes(250, 226, 214), 0.3f, 0.3f}},
        {13,
         {50, -35, Color{1.0f, 0.96f, 0.88f, 1}, Color{0.42f, 0.46f, 0.52f, 1},
          Color::FromBytes(74, 128, 204), Color::FromBytes(186, 212, 232),
          Color::FromBytes(255, 246, 220), Color::FromBytes(250, 250, 252), 0.35f, 0}},
        {19,
         {10, 70, Color{0.95f, 0.58f, 0.34f, 1}, Color{0.34f, 0.30f, 0.40f, 1},
          Color::FromBytes(50, 66, 128), Color::FromBytes(238, 150, 104),
          Color::FromBytes(255, 186, 110), Color::FromBytes(236, 164, 150), 0.3f, 0.65f}},
        {23,
         {55, 150, Color{0.34f, 0.40f, 0.58f, 1}, Color{0.16f, 0.18f, 0.27f, 1},
          Color::FromBytes(8, 12, 30), Color::FromBytes(34, 44, 76),
          Color::FromBytes(150, 160, 190), Color::FromBytes(44, 50, 70), 0.3f, 1}},
    }};
    return keys;
}

float MixAngle(float a, float b, float t) {
    // Takes the shorter way round: from 150 to -115 the difference of -265 becomes 95, so the
    // light turns on through 180. Adding 540 keeps the fmod argument positive for the yaws in the
    // table.
    float turn = std::fmod(b - a + 540.0f, 360.0f) - 180.0f;
    return a + turn * t;
}

Daylight Blend(const Daylight& a, const Daylight& b, float t) {
    Daylight out;
    out.sunPitch = a.sunPitch + (b.sunPitch - a.sunPitch) * t;
    out.sunYaw = MixAngle(a.sunYaw, b.sunYaw, t);
    out.sunColor = Mix(a.sunColor, b.sunColor, t);
    out.ambient = Mix(a.ambient, b.ambient, t);
    out.zenith = Mix(a.zenith, b.zenith, t);
    out.horizon = Mix(a.horizon, b.horizon, t);
    out.sunDisc = Mix(a.sunDisc, b.sunDisc, t);
    out.cloud = Mix(a.cloud, b.cloud, t);
    out.cloudCover = a.cloudCover + (b.cloudCover - a.cloudCover) * t;
    out.darkness = a.darkness + (b.darkness - a.darkness) * t;
    return out;
}

}  // namespace

Daylight DaylightAt(float hour) {
    // fmod keeps the sign, so the second pass lifts negative hours: -1 becomes 23.
    hour = std::fmod(std::fmod(hour, 24.0f) + 24.0f, 24.0f);
    const auto& keys = Keys();
    for (size_t i = 0; i < keys.size(); ++i) {
        const Key& from = keys[i];
        const Key& to = keys[(i + 1) % keys.size()];
        const float span = std::fmod(to.hour - from.hour + 24.0f, 24.0f);
        // Adding 24 carries both differences over midnight. Hour 2 is 3 hours past the key at 23,
        // whose span to 7 is 8, so the blend is 0.375.
        const float into = std::fmod(hour - from.hour + 24.0f, 24.0f);
        if (into <= span)
            return Blend(from.look, to.look, into / span);
    }
    // The spans cover the whole day; an hour that is not a number fails every comparison and ends
    // here.
    return keys[1].look;
}

float HourOf(TimeOfDaySetting setting) {
    switch (setting) {
        case TimeOfDaySetting::Evening:
            return 19;
        case TimeOfDaySetting::Night:
            return 23;
        case TimeOfDaySetting::Day:
        case TimeOfDaySetting::Cycle:
            break;
    }
    // Day and Cycle share this hour, so a cycle that is on when the component is enabled starts at
    // 13.
    return 13;
}

void TimeOfDay::OnEnabled() {
    hour_ = HourOf(static_cast<TimeOfDaySetting>(Engine::PlainKeys::kTimeOfDay.Get()));
    // No hour is negative, so this makes the next Apply write everything.
    applied_ = -1;
    Apply();
}

void TimeOfDay::OnFrame() {
    // Read every frame, so a changed setting shows without enabling the component again.
    const int stored = Engine::PlainKeys::kTimeOfDay.Get();
    Follow(stored >= 0 && stored <= 3 ? static_cast<TimeOfDaySetting>(stored)
                                      : TimeOfDaySetting::Day);
    Apply();
}

void TimeOfDay::Follow(TimeOfDaySetting setting) {
    if (setting != TimeOfDaySetting::Cycle) {
        hour_ = HourOf(setting);
        return;
    }
    // A quarter of kCycleSeconds moves the clock 6 hours. It runs on from the current hour, so
    // switching from Night to Cycle continues from 23.
    hour_ = std::fmod(hour_ + Time().deltaTime * 24.0f / kCycleSeconds, 24.0f);
}

void TimeOfDay::Apply() {
    // A twentieth of an hour: about one step a second of the cycle.
    constexpr float kStep = 0.05f;
    // The wrap from just under 24 to 0 is a large difference and so passes as a step.
    if (applied_ >= 0 && std::fabs(hour_ - applied_) < kStep)
        return;
    applied_ = hour_;
    const Daylight look = DaylightAt(hour_);
    // Each of the three targets may be null and is then skipped. The ambient colour lives on the
    // light, so it goes unset without one.
    if (sun) {
        sun->Object().transform.SetRotation(Engine::Quat::Euler(look.sunPitch, look.sunYaw, 0));
        sun->color = look.sunColor;
        sun->ambientColor = look.ambient;
    }
    if (sky) {
        sky->zenithColor = look.zenith;
        sky->horizonColor = look.horizon;
        sky->sunColor = look.sunDisc;
        sky->cloudColor = look.cloud;
        sky->cloudCover = look.cloudCover;
    }
    // With these keys the lamps come on at about 17.6, where darkness passes 0.5 on its way from 0
    // to 0.65, and go off at about 4.7.
    const bool lit = look.darkness >= 0.5f;
    if (nightLights && nightLights->ActiveSelf() != lit)
        nightLights->SetActive(lit);
}

TimeOfDay& BuildDaylight(Engine::World& world, Engine::SceneObject* nightLights) {
    // Light and sky share one object with the component, so the rotation set in Apply turns that
    // object.
    Engine::SceneObject& object = world.CreateObject("Sun");
    auto& time = object.AddComponent<TimeOfDay>();
    time.sun = &object.AddComponent<Engine::DirectionalLight>();
    time.sky = &object.AddComponent<Engine::Sky>();
    time.nightLights = nightLights;
    return time;
}

}  // namespace Zelqor::Scenes
