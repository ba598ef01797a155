// The game's scenes, registered with the engine in build order: "Title" (0), "Garage" (1),
// "Day_Scene" (2), "Shop" (3). Every scene is built from the same checked content, so a scene
// is never half built from bad data: loading fails before anything is registered. The
// preference store is committed whenever the game goes to the background, in every scene.
#pragma once

#include <memory>

#include "platform/core/world.h"
#include "scenes/kit/scene_options.h"

namespace Zelqor::Scenes {

void RegisterGameScenes(Engine::World& world, std::shared_ptr<const GameData> data,
                        SceneOptions options = {});

}  // namespace Zelqor::Scenes
