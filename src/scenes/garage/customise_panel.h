// The contents of the garage's customise panel: the body and second colour swatches on the left,
// the parts of each kind on the right, and a line saying what the last choice did.
#pragma once

#include <vector>

#include "economy/customise_menu.h"
#include "economy/vehicle_select.h"
#include "platform/core/color.h"
#include "platform/core/world.h"

namespace Zelqor::Scenes {

Economy::CustomiseMenu& CustomiseContents(Engine::World& world, Engine::SceneObject& panel,
                                          Economy::VehicleSelect& garage,
                                          const std::vector<Engine::Color>& palette, int vehicles);

}  // namespace Zelqor::Scenes
