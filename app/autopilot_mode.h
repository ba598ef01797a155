// The autopilot mode of the command line: the scenes get their autopilot, every level or trip
// it plays is printed as one line, and headless the world is stepped until it is done.
//
//   level 3: finished, 3 stars, +140 coins, balance 920, 2:41 left
//   trip: failed, 0 stars, +0 coins, balance 1230, 0:00 left
//   level 5: stuck, 0 stars, +0 coins, balance 900, 1:23 left (no headway for 40 s, ...)
//   played 12: 12 finished, 0 failed, 0 stuck; balance 3120 coins
#pragma once

#include "game_setup.h"
#include "platform/core/world.h"
#include "scenes/kit/scene_options.h"

namespace Zelqor::App {

Scenes::SceneOptions AutopilotSceneOptions(int levels);

// Plays from the title until the autopilot is done; 0 when every level or trip was finished,
// 1 when one failed, the autopilot got stuck, or it did not finish in time.
int RunAutopilot(Engine::World& world, const GameOptions& options);

}  // namespace Zelqor::App
