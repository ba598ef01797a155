// "Shop": not open yet; a plain panel that says so and leads back to the garage.
#pragma once

#include "platform/core/world.h"
#include "scenes/kit/scene_options.h"

namespace Zelqor::Scenes {

void BuildShopScene(Engine::World& world, const SceneContext& context);

}  // namespace Zelqor::Scenes
