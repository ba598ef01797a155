// "Day_Scene": the town with its stops, routes, levels and infinite trips, the vehicles in the
// garage's order, the game controller, the HUD with all its panels, the wallet, the minimap,
// the driving camera and, when asked for, the autopilot.
#pragma once

#include "platform/core/world.h"
#include "scenes/kit/scene_options.h"

namespace Zelqor::Scenes {

void BuildDayScene(Engine::World& world, const SceneContext& context);

}  // namespace Zelqor::Scenes
