// "Garage": the vehicles on a turntable to browse, buy and pick, the wallet, the scene utility
// with its first-run defaults, ad controls and exit menu, the garage reward panel with its money
// counter, a customise menu with the way back, and a scrolling sky behind it all.
#pragma once

#include "platform/core/world.h"
#include "scenes/kit/scene_options.h"

namespace Zelqor::Scenes {

void BuildGarageScene(Engine::World& world, const SceneContext& context);

}  // namespace Zelqor::Scenes
