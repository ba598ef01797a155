#include "game_setup.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "autopilot_mode.h"
#include "scenes/kit/data/data_error.h"
#include "scenes/kit/data/game_data_loader.h"
#include "scenes/game_scenes.h"

namespace Zelqor::App {

namespace {

bool ParseNumber(const char* text, long min, long max, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return *text != '\0' && *end == '\0' && value >= min && value <= max;
}

}  // namespace

GameOptionResult ParseGameOption(int argc, char** argv, int& index, GameOptions& options,
                                 std::string& error) {
    const std::string_view arg = argv[index];
    const bool hasValue = index + 1 < argc;
    long value = 0;
    if (arg == "--autopilot") {
        options.autopilot = true;
    } else if (arg == "--assets") {
        if (!hasValue || argv[index + 1][0] == '\0') {
            error = "--assets needs the folder of the game's data files";
            return GameOptionResult::Invalid;
        }
        options.assets = argv[++index];
    } else if (arg == "--levels") {
        if (!hasValue || !ParseNumber(argv[index + 1], 1, 10000, value)) {
            error = "--levels needs a number of levels or trips from 1 to 10000";
            return GameOptionResult::Invalid;
        }
        options.levels = static_cast<int>(value);
        ++index;
    } else if (arg == "--seed") {
        if (!hasValue || !ParseNumber(argv[index + 1], 0, 4294967295L, value)) {
            error = "--seed needs a whole number from 0 to 4294967295";
            return GameOptionResult::Invalid;
        }
        options.seed = static_cast<uint32_t>(value);
        ++index;
    } else {
        return GameOptionResult::NotMine;
    }
    return GameOptionResult::Taken;
}

const char* GameOptionsUsage() {
    return "  --assets DIR       read the town, stops, levels and vehicles from DIR\n"
           "  --autopilot        an autopilot plays from the title on: it picks the first owned\n"
           "                     vehicle and drives; with --headless, prints one line per level\n"
           "  --levels N         levels or trips the autopilot plays (default 1)\n"
           "  --seed S           seed of the game's random numbers (passengers, ...)\n";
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
