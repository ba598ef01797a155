// A small town to drive a bus around in, shown by the windowed game while no game scenes are
// registered: roads, blocks of buildings, trees, a stop with waiting passengers, a bus driven
// with the keyboard, a chase camera, a minimap and a HUD.
#pragma once

#include "platform/core/world.h"

namespace Engine::Runtime {

inline constexpr const char* kDemoSceneName = "Demo";

void RegisterDemoScene(World& world);

}  // namespace Engine::Runtime
