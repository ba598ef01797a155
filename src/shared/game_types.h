// The game flow's enumerations, shared by the controller and the preference layer.
#pragma once

#include <cstdint>

namespace Zelqor {

enum class GameMode : int32_t { Levels = 0, Infinite = 1, FreeRide = 2 };

enum class GameState : int32_t { Starting = 0, Started = 1, Failed = 2, Finished = 3 };

}  // namespace Zelqor
