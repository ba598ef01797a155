#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autopilot_mode.h"
#include "game_setup.h"
#include "launch_options.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/ads_sdk/local/local_ad_network.h"
#include "platform/ads_sdk/local/local_ad_overlay.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "save_backup_mode.h"
#ifdef ZELQOR_HAS_RUNTIME
#include "runtime/runtime.h"
#endif

namespace {

using Zelqor::App::LaunchOptions;

int PrintUsage(const std::vector<Engine::CommandOption>& options, int code) {
    std::fputs(Zelqor::App::Usage(options).c_str(), code == 0 ? stdout : stderr);
    return code;
}

// Without a window and without the autopilot: the first scene for the frames asked.
int RunHeadless(Engine::World& world, std::optional<long> frames) {
    if (world.Scenes().Count() > 0)
        world.Scenes().LoadSceneNow(world.Scenes().NameOf(0));
    const long limit = frames.value_or(600);
    for (long i = 0; i < limit && !world.App().QuitRequested(); ++i)
        world.Step(1.0f / 60.0f);
    world.SendApplicationQuit();
    return 0;
}

// Sets the game up and plays it as the options say; returns the process exit code.
int Play(Engine::World& world, const LaunchOptions& launch) {
    if (const int code = Zelqor::App::SetUpGame(world, launch.game); code != 0)
        return code;
#ifdef ZELQOR_HAS_RUNTIME
    // The windowed game opens the player's saved-game store first, then loads the first scene.
    if (!launch.headless) {
        Engine::Runtime::WindowOptions window = launch.window;
        if (launch.frames)
            window.frames = launch.frames;
        return Engine::Runtime::RunWindowed(world, window);
    }
#endif
    if (launch.game.autopilot)
        return Zelqor::App::RunAutopilot(world, launch.game);
    return RunHeadless(world, launch.frames);
}

}  // namespace

int main(int argc, char** argv) {
    LaunchOptions launch;
    const std::vector<Engine::CommandOption> options = Zelqor::App::LaunchOptionTable(launch);
    if (const std::string error = Engine::ReadCommandLine(argc, argv, options); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return PrintUsage(options, 2);
    }
    if (launch.help)
        return PrintUsage(options, 0);
    const Zelqor::App::GameOptions& game = launch.game;
    if (!game.exportSave.empty() && !game.importSave.empty()) {
        std::fputs("--export-save and --import-save cannot be given together\n", stderr);
        return PrintUsage(options, 2);
    }
    if (!game.exportSave.empty() || !game.importSave.empty())
        return Zelqor::App::RunSaveBackup(game, launch.prefsPath);
    // Chosen before the first scene is built: its components read preferences when created.
    // Without --prefs the store lives in memory only, except that the windowed game keeps it
    // in the player's data folder.
    Engine::Prefs::Use(launch.prefsPath.empty()
                           ? Engine::PreferenceStore::InMemory()
                           : Engine::PreferenceStore::OpenFile(launch.prefsPath));
    Engine::World world;
    auto adNetwork = std::make_shared<Engine::Ads::LocalAdNetwork>(launch.adSettings);
    Engine::Ads::AdsSdk::Install(world, adNetwork);
    Engine::Ads::LocalAdOverlay::Create(world, adNetwork);
    world.App().SetDevKeys(launch.devKeys);
    const int code = Play(world, launch);
    // Every way out ends here: the ad network stops, then the preferences are written.
    Engine::Ads::AdsSdk::Shutdown();
    Engine::Prefs::SaveBeforeExit();
    return code;
}
