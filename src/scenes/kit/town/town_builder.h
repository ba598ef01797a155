// Builds the town from its data: the ground, the streets with their junctions, centre lines,
// pavements and kerbs (rounded where two streets meet at a corner), the buildings and the
// trees. The ground, the buildings, the tree trunks and the kerbs are solid (a kerb as a low
// barrier that holds a bus's body in the road); pavements are only drawn.
#pragma once

#include "platform/core/world.h"
#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/road_network.h"

namespace Zelqor::Scenes {

// Under a new root object "Town", which it returns.
Engine::SceneObject& BuildTown(Engine::World& world, const Town& town, const RoadNetwork& roads);

}  // namespace Zelqor::Scenes
