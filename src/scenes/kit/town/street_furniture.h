// What stands on the pavements: street lamps, whose heads glow and whose light falls on the road
// at night, and name signs at the corners.
#pragma once

#include "platform/core/math.h"
#include "scenes/kit/town/town_areas.h"

namespace Zelqor::Scenes {

// A lamp at foot on the pavement, its arm reaching towards the road along towardsRoad.
void StreetLamp(TownAreas& areas, Engine::Vec2 foot, Engine::Vec2 towardsRoad, float kerbTop);

// A signpost with a plate turned along the street it names.
void CornerSign(TownAreas& areas, Engine::Vec2 foot, float streetYaw, float kerbTop,
                Engine::Color plate);

}  // namespace Zelqor::Scenes
