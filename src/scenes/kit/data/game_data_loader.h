// Loads and checks the game's content from a folder holding town.json, stops.json,
// levels.json and vehicles.json.
//
// Every fault stops loading with one DataError: a missing or unreadable file, a document that
// is not JSON, a value of the wrong kind or out of its range, a missing member, a reference to
// a node, street, stop or vehicle that does not exist, a building standing on a road, a landmark
// of no known kind or standing on a road, a building, a tree or another landmark, a stop
// placed where a bus cannot pull in or over a zebra crossing, traffic lights at a node that is no
// junction, a level whose end cannot be reached along the roads.
// Nothing is built from data that has not passed.
#pragma once

#include <filesystem>

#include "scenes/kit/data/game_data.h"

namespace Zelqor::Scenes {

// Throws DataError.
GameData LoadGameData(const std::filesystem::path& folder);

// The folder the game's own data is installed in.
std::filesystem::path DefaultAssetsFolder();

}  // namespace Zelqor::Scenes
