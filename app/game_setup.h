// The game's own part of the command line: where its data lives and the autopilot mode, and
// setting the game up in a world (loading the data, registering the scenes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/world.h"

namespace Zelqor::App {

struct GameOptions {
    // Empty: the data installed with the game.
    std::string assets;
    bool autopilot = false;
    int levels = 1;
    std::optional<uint32_t> seed;
};

enum class GameOptionResult { NotMine, Taken, Invalid };

// Reads the option at argv[index] (and its value, moving index past it). Invalid sets error.
GameOptionResult ParseGameOption(int argc, char** argv, int& index, GameOptions& options,
                                 std::string& error);
const char* GameOptionsUsage();

// Exit code of a run whose data files are faulty.
inline constexpr int kBadDataExitCode = 3;

// Loads and checks the data and registers the scenes; on a fault prints its one error line and
// returns kBadDataExitCode, otherwise 0.
int SetUpGame(Engine::World& world, const GameOptions& options);

}  // namespace Zelqor::App
