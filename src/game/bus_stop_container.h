// One stop place of the town: its stops (one on each side of the street) and the infinite-mode
// trips offered from it. A plain record held in the game controller's list; the stops and
// levels are scene objects it only refers to.
#pragma once

#include <vector>

#include "platform/core/ref.h"

namespace Zelqor::Routes {
class BusStop;
}

namespace Zelqor::Game {

using Routes::BusStop;
class Level;

struct BusStopContainer {
    // The first two entries are used and must exist.
    std::vector<Engine::Ref<BusStop>> stops;
    std::vector<Engine::Ref<Level>> infiniteLevels;
};

// The place's first and second stop, in that order, leaving out any that is missing.
inline std::vector<BusStop*> FirstTwoStops(const BusStopContainer& place) {
    std::vector<BusStop*> found;
    for (size_t i = 0; i < place.stops.size() && i < 2; ++i) {
        if (BusStop* stop = place.stops[i].Get())
            found.push_back(stop);
    }
    return found;
}

}  // namespace Zelqor::Game
