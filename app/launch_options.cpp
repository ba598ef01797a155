/*
 * Builds the one table of options that the command line parser and the help text share. OwnOptions
 * supplies the application's entries, and LaunchOptionTable appends the window's, where that
 * runtime is built, and then the game's. Parsing writes through the entries straight into the
 * LaunchOptions they were made from, so that object has to stay in place while the table is in
 * use.
 */
#include "launch_options.h"

#include <cstdint>
#include <limits>

namespace Zelqor::App {
namespace {

using Engine::CommandOption;
using Engine::NumberOption;
using Engine::SwitchOption;
using Engine::TextOption;

std::vector<CommandOption> OwnOptions(LaunchOptions& options) {
    // The lambdas capture this reference by reference, which binds them to options.adSettings
    // itself, so they stay valid after the function returns.
    auto& ads = options.adSettings;
    return {
        SwitchOption("--headless", "run without a window", options.headless),
        NumberOption(
            "--frames", "N", "run N frames, then exit", 0, std::numeric_limits<long>::max(),
            [&options](int64_t frames) { options.frames = static_cast<long>(frames); },
            "--frames needs a whole number of frames"),
        {"--ads-settings", "FILE", "settings of the local ad network, one key = value a line",
         [&ads](const std::string& path, std::string& error) {
             // An empty text means success; otherwise it is the message handed back through error.
             error = ads.ApplyFile(path);
             return error.empty();
         }},
        {"--ads", "KEY=VALUE", "one setting of the local ad network; later ones win",
         [&ads](const std::string& setting, std::string& error) {
             error = ads.ApplyOption(setting);
             return error.empty();
         }},
        TextOption("--prefs", "PATH",
                   "keep the preferences in the store file PATH (created when missing)",
                   options.prefsPath, "--prefs needs the path of a store file"),
        SwitchOption("--dev-keys",
                     "turn on the developer keys (H wipes the preferences, E adds coins)",
                     options.devKeys),
        SwitchOption("--help", "show the options", options.help, true),
    };
}

}  // namespace

std::vector<CommandOption> LaunchOptionTable(LaunchOptions& options) {
    std::vector<CommandOption> all = OwnOptions(options);
#ifdef ZELQOR_HAS_RUNTIME
    // The returned table is a temporary that only this loop uses, so its entries are moved rather
    // than copied.
    for (CommandOption& option : Engine::Runtime::WindowOptionTable(options.window))
        all.push_back(std::move(option));
#endif
    for (CommandOption& option : GameOptionTable(options.game))
        all.push_back(std::move(option));
    return all;
}

std::string Usage(std::span<const CommandOption> options) {
    return "usage: zelqor-bus [options]\n" + Engine::UsageLines(options);
}

}  // namespace Zelqor::App
