// The game's own part of the command line: where its data lives and the autopilot mode, and
// setting the game up in a world (loading the data, registering the scenes).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/world.h"
#include "traffic/traffic_density.h"

namespace Zelqor::App {

struct GameOptions {
    // Empty: the data installed with the game.
    std::string assets;
    bool autopilot = false;
    int levels = 1;
    std::optional<uint32_t> seed;
    // A save backup to write or to read back in; the game then does only that.
    std::string exportSave;
    std::string importSave;
    std::optional<Traffic::TrafficDensity> traffic;
};

// The options, in the order --help lists them, each writing into options (which must outlive the
// table).
std::vector<Engine::CommandOption> GameOptionTable(GameOptions& options);

// Exit code of a run whose data files are faulty.
inline constexpr int kBadDataExitCode = 3;

// Loads and checks the data and registers the scenes; on a fault prints its one error line and
// returns kBadDataExitCode, otherwise 0.
int SetUpGame(Engine::World& world, const GameOptions& options);

}  // namespace Zelqor::App
