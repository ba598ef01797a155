// "Title": the title screen over a view of the first bus waiting in the town, with the
// start-up wipe, the first ad manager (kept for the whole run) and the consent form.
#pragma once

#include "platform/core/world.h"
#include "scenes/kit/scene_options.h"

namespace Zelqor::Scenes {

void BuildTitleScene(Engine::World& world, const SceneContext& context);

}  // namespace Zelqor::Scenes
