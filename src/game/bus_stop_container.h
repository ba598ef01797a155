// One stop place of the town: its stops (one on each side of the street) and the infinite-mode
// trips offered from it. A plain record held in the game controller's list; the stops and
// levels are scene objects it only refers to. It includes their headers because whoever makes
// or copies the references needs the stop and the level whole (see platform/core/ref.h).
#pragma once

#include <vector>

#include "game/level.h"
#include "platform/core/ref.h"
#include "routes/bus_stop.h"

namespace Zelqor::Game {

using Routes::BusStop;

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
