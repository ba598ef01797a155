#include "launch_options.h"

#include <cstdint>
#include <limits>

namespace Zelqor::App {
namespace {

using Engine::CommandOption;

CommandOption Switch(const char* name, const char* help, bool& flag, bool endsReading = false) {
    return {name,
            nullptr,
            help,
            [&flag](const std::string&, std::string&) {
                flag = true;
                return true;
            },
            nullptr,
            endsReading};
}

std::vector<CommandOption> OwnOptions(LaunchOptions& options) {
    auto& ads = options.adSettings;
    return {
        Switch("--headless", "run without a window", options.headless),
        {"--frames", "N", "run N frames, then exit",
         [&options](const std::string& text, std::string&) {
             int64_t frames = 0;
             if (!Engine::ParseWholeNumber(text, 0, std::numeric_limits<long>::max(), frames))
                 return false;
             options.frames = static_cast<long>(frames);
             return true;
         },
         "--frames needs a whole number of frames"},
        {"--ads-settings", "FILE", "settings of the local ad network, one key = value a line",
         [&ads](const std::string& path, std::string& error) {
             error = ads.ApplyFile(path);
             return error.empty();
         }},
        {"--ads", "KEY=VALUE", "one setting of the local ad network; later ones win",
         [&ads](const std::string& setting, std::string& error) {
             error = ads.ApplyOption(setting);
             return error.empty();
         }},
        {"--prefs", "PATH", "keep the preferences in the store file PATH (created when missing)",
         [&options](const std::string& path, std::string&) {
             if (path.empty())
                 return false;
             options.prefsPath = path;
             return true;
         },
         "--prefs needs the path of a store file"},
        Switch("--dev-keys", "turn on the developer keys (H wipes the preferences, E adds coins)",
               options.devKeys),
        Switch("--help", "show the options", options.help, true),
    };
}

}  // namespace

std::vector<CommandOption> LaunchOptionTable(LaunchOptions& options) {
    std::vector<CommandOption> all = OwnOptions(options);
#ifdef ZELQOR_HAS_RUNTIME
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
