#include "game_setup.h"

#include <cstdio>
#include <filesystem>
#include <memory>

#include "autopilot_mode.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/data/data_error.h"
#include "scenes/kit/data/game_data_loader.h"

namespace Zelqor::App {

std::vector<Engine::CommandOption> GameOptionTable(GameOptions& options) {
    return {
        {"--assets", "DIR", "read the town, stops, levels and vehicles from DIR",
         [&options](const std::string& folder, std::string&) {
             if (folder.empty())
                 return false;
             options.assets = folder;
             return true;
         },
         "--assets needs the folder of the game's data files"},
        {"--autopilot", nullptr,
         "an autopilot plays from the title on: it picks the first owned\n"
         "vehicle and drives; with --headless, prints one line per level",
         [&options](const std::string&, std::string&) {
             options.autopilot = true;
             return true;
         }},
        {"--levels", "N", "levels or trips the autopilot plays (default 1)",
         [&options](const std::string& text, std::string&) {
             int64_t levels = 0;
             if (!Engine::ParseWholeNumber(text, 1, 10000, levels))
                 return false;
             options.levels = static_cast<int>(levels);
             return true;
         },
         "--levels needs a number of levels or trips from 1 to 10000"},
        {"--seed", "S", "seed of the game's random numbers (passengers, ...)",
         [&options](const std::string& text, std::string&) {
             int64_t seed = 0;
             if (!Engine::ParseWholeNumber(text, 0, 4294967295LL, seed))
                 return false;
             options.seed = static_cast<uint32_t>(seed);
             return true;
         },
         "--seed needs a whole number from 0 to 4294967295"},
    };
}

int SetUpGame(Engine::World& world, const GameOptions& options) {
    std::shared_ptr<const Scenes::GameData> data;
    try {
        data = std::make_shared<const Scenes::GameData>(
            Scenes::LoadGameData(options.assets.empty() ? Scenes::DefaultAssetsFolder()
                                                        : std::filesystem::path(options.assets)));
    } catch (const Scenes::DataError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kBadDataExitCode;
    }
    if (options.seed)
        world.Random().Seed(*options.seed);
    Scenes::SceneOptions scenes;
    if (options.autopilot)
        scenes = AutopilotSceneOptions(options.levels);
    Scenes::RegisterGameScenes(world, std::move(data), std::move(scenes));
    return 0;
}

}  // namespace Zelqor::App
