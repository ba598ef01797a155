/*
 * Describes the game's command line options and turns the values they collect into a world ready
 * to play. The table's entries write into one GameOptions, which SetUpGame reads once parsing is
 * over. SetUpGame loads the data first and touches the world only when that succeeded; then it
 * seeds the random numbers and registers the scenes with their options.
 */
#include "game_setup.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "autopilot_mode.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/data/data_error.h"
#include "scenes/kit/data/game_data_loader.h"

namespace Zelqor::App {

// Both number ranges fit their target types, so the casts lose nothing: 10000 fits an int, and
// 4294967295 is the largest uint32_t.
std::vector<Engine::CommandOption> GameOptionTable(GameOptions& options) {
    return {
        Engine::TextOption("--assets", "DIR", "read the town, stops, levels and vehicles from DIR",
                           options.assets, "--assets needs the folder of the game's data files"),
        Engine::SwitchOption("--autopilot",
                             "an autopilot plays from the title on: it picks the first owned\n"
                             "vehicle and drives; with --headless, prints one line per level",
                             options.autopilot),
        Engine::NumberOption(
            "--levels", "N", "levels or trips the autopilot plays (default 1)", 1, 10000,
            [&options](int64_t levels) { options.levels = static_cast<int>(levels); },
            "--levels needs a number of levels or trips from 1 to 10000"),
        Engine::NumberOption(
            "--seed", "S", "seed of the game's random numbers (passengers, traffic, ...)", 0,
            4294967295LL, [&options](int64_t seed) { options.seed = static_cast<uint32_t>(seed); },
            "--seed needs a whole number from 0 to 4294967295"),
        Engine::TextOption("--export-save", "FILE", "write the whole progress to FILE, then exit",
                           options.exportSave,
                           "--export-save needs the path of a save backup file"),
        Engine::TextOption("--import-save", "FILE",
                           "replace the progress with the backup in FILE (the present one\n"
                           "is kept next to the store first), then exit; a damaged or\n"
                           "foreign file is refused with exit code 3",
                           options.importSave,
                           "--import-save needs the path of a save backup file"),
        Engine::CommandOption{"--traffic", "AMOUNT",
                              "the town's traffic for this run, over the stored setting:\n"
                              "off, light, normal or busy",
                              [&options](const std::string& value, std::string&) {
                                  // A name that DensityNamed does not know gives an empty
                                  // optional, and the false returned then marks the value as
                                  // refused. Without the option traffic stays empty too, and the
                                  // stored setting applies.
                                  options.traffic = Traffic::DensityNamed(value);
                                  return options.traffic.has_value();
                              },
                              "--traffic needs off, light, normal or busy"},
    };
}

int SetUpGame(Engine::World& world, const GameOptions& options) {
    // Declared outside the try block so that it is still there for the registration below; shared
    // and const, so the scenes can hold on to the data but not change it through this pointer.
    std::shared_ptr<const Scenes::GameData> data;
    try {
        data = std::make_shared<const Scenes::GameData>(
            Scenes::LoadGameData(options.assets.empty() ? Scenes::DefaultAssetsFolder()
                                                        : std::filesystem::path(options.assets)));
    } catch (const Scenes::DataError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return kBadDataExitCode;
    }
    // Tests whether a seed was given, not its value, so --seed 0 is a real seed.
    if (options.seed)
        world.Random().Seed(*options.seed);
    Scenes::SceneOptions scenes;
    if (options.autopilot)
        scenes = AutopilotSceneOptions(options.levels);
    // Set after the autopilot branch, which replaces the whole struct; set earlier, traffic and
    // seed would be lost.
    scenes.traffic = options.traffic;
    if (options.seed)
        scenes.seed = *options.seed;
    Scenes::RegisterGameScenes(world, std::move(data), std::move(scenes));
    return 0;
}

}  // namespace Zelqor::App
