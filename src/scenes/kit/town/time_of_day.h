// The hour in the town: where the sun (or the moon) stands and in what colour, how the sky looks,
// and whether the street lamps and the windows are lit. The player picks day, evening, night or
// a cycle through all of them ("Time of day", the plain key TimeOfDay), read again every frame.
#pragma once

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/render/light.h"
#include "platform/render/sky.h"

namespace Zelqor::Scenes {

enum class TimeOfDaySetting { Day = 0, Evening = 1, Night = 2, Cycle = 3 };

// What the light and the sky look like at one hour of the day.
struct Daylight {
    float sunPitch = 50;  // degrees above the horizon
    float sunYaw = -35;   // degrees, 0 north
    Engine::Color sunColor;
    Engine::Color ambient;
    Engine::Color zenith;
    Engine::Color horizon;
    Engine::Color sunDisc;
    Engine::Color cloud;
    float cloudCover = 0.35f;
    // 0 broad day, 1 deep night; the lamps and windows are lit from one half on.
    float darkness = 0;
};

// hour from 0 to 24 (wrapping), blended between the looks of morning, noon, evening and night.
Daylight DaylightAt(float hour);
// The hour each fixed setting shows; the cycle starts at noon.
float HourOf(TimeOfDaySetting setting);
// Game seconds the cycle takes for a whole day.
inline constexpr float kCycleSeconds = 480;

class TimeOfDay : public Engine::ComponentOf<TimeOfDay, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::DirectionalLight> sun;
    Engine::Ref<Engine::Sky> sky;
    // Shown only while the town's lamps and windows are lit.
    Engine::Ref<Engine::SceneObject> nightLights;

    float Hour() const { return hour_; }

    void OnEnabled() override;
    void OnFrame() override;

  private:
    void Follow(TimeOfDaySetting setting);
    void Apply();
    float hour_ = 12;
    // The hour last put into the light: the cycle moves the sun in small steps rather than every
    // frame, so that the still casters' shadow map is kept between them.
    float applied_ = -1;
};

// The sun, the sky and the hour that sets them, with the town's night lights to switch.
TimeOfDay& BuildDaylight(Engine::World& world, Engine::SceneObject* nightLights);

}  // namespace Zelqor::Scenes
