// The save backup mode of the command line: --export-save FILE writes the player's whole progress
// to FILE, --import-save FILE replaces it with FILE's; either prints one line and exits. The
// store is the one --prefs names or, without it, the windowed game's own in the player's data
// folder. A refused file or a store that cannot be read or written exits with code 3.
#pragma once

#include <string>

#include "game_setup.h"

namespace Zelqor::App {

// The store file the game keeps its progress in: prefsPath, or the player's own; empty with
// error set when there is none.
std::string ProgressStorePath(const std::string& prefsPath, std::string& error);

int RunSaveBackup(const GameOptions& options, const std::string& prefsPath);

}  // namespace Zelqor::App
