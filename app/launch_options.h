// Everything the command line chooses: the application's own options (a window or not, how many
// frames, the local ad network's settings, the preference store, the developer keys), the
// game's, and the window's where the windowed runtime is built.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game_setup.h"
#include "platform/ads_sdk/local/local_network_settings.h"
#include "platform/core/command_line.h"
#ifdef ZELQOR_HAS_RUNTIME
#include "runtime/options.h"
#endif

namespace Zelqor::App {

struct LaunchOptions {
    bool headless = false;
    // None: until the player quits in a window, 600 frames without one.
    std::optional<long> frames;
    Engine::Ads::LocalNetworkSettings adSettings;
    // Empty: the preferences live in memory (the windowed game keeps them in the player's data
    // folder instead).
    std::string prefsPath;
    bool devKeys = false;
    bool help = false;
    GameOptions game;
#ifdef ZELQOR_HAS_RUNTIME
    Engine::Runtime::WindowOptions window;
#endif
};

// Every option, in the order --help lists them, each writing into options (which must outlive
// the table).
std::vector<Engine::CommandOption> LaunchOptionTable(LaunchOptions& options);

// The text of --help.
std::string Usage(std::span<const Engine::CommandOption> options);

}  // namespace Zelqor::App
