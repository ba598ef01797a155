// Reads and checks town.json: the ground, the road network (named nodes, streets along the x or
// z axis that meet only at nodes, no dead ends), the buildings and trees (none on a street or
// its pavements), the junctions with traffic lights (where three or more streets meet), the
// zebra crossings (on the straight part of a street, clear of each other) and the landmarks
// (each on ground of its own, clear of the streets, the buildings, the trees and each other).
#pragma once

#include <map>
#include <string>
#include <utility>

#include "scenes/kit/data/game_data.h"
#include "scenes/kit/data/json_node.h"

namespace Zelqor::Scenes {

// What the other files refer to in the town, by name.
struct TownIndex {
    std::map<std::string, int> nodes;
    // (from, to) node pair of each street, both ways round.
    std::map<std::pair<int, int>, int> streets;
};

// Throws DataError.
Town ReadTown(const JsonNode& root, TownIndex& index);

}  // namespace Zelqor::Scenes
