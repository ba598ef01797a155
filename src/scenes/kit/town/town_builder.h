// Builds the town from its data: the ground, the streets with their junctions, lane lines, stop
// lines (solid at traffic lights, dashed where traffic gives way) and zebra crossings, pavements
// and kerbs (rounded where two streets meet at a corner), the street lamps, the buildings, the
// landmarks and the trees. What stands still is merged area by area (town_areas.h); the ground,
// the buildings, the tree trunks and the kerbs are solid (a kerb as a low barrier that holds a
// bus's body in the road), each by a collider of its own.
#pragma once

#include <vector>

#include "platform/core/world.h"
#include "scenes/kit/data/game_data.h"
#include "scenes/kit/town/road_network.h"

namespace Zelqor::Scenes {

struct BuiltTown {
    Engine::SceneObject* root = nullptr;  // "Town"
    // The lamps' glow, their light on the ground and the lit windows: shown only at night.
    Engine::SceneObject* nightLights = nullptr;
};

// Under a new root object "Town". No lamp stands within a few metres of the bays at stopsAt,
// where the shelters and stop signs are.
BuiltTown BuildTown(Engine::World& world, const Town& town, const RoadNetwork& roads,
                    const std::vector<Engine::Vec2>& stopsAt = {});

}  // namespace Zelqor::Scenes
