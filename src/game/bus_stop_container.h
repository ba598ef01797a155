// One stop place of the town: its stops (one on each side of the street) and the infinite-mode
// trips offered from it. A plain record held in the game controller's list; the stops and
// levels are scene objects it only refers to.
#pragma once

#include <vector>

#include "platform/core/ref.h"

namespace Zelqor::Game {

class BusStop;
class Level;

struct BusStopContainer {
    // The first two entries are used and must exist.
    std::vector<Engine::Ref<BusStop>> stops;
    std::vector<Engine::Ref<Level>> infiniteLevels;
};

}  // namespace Zelqor::Game
