#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "autopilot_mode.h"
#include "game_setup.h"
#include "platform/ads_sdk/ads_sdk.h"
#include "platform/ads_sdk/local/local_ad_network.h"
#include "platform/ads_sdk/local/local_ad_overlay.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#ifdef ZELQOR_HAS_RUNTIME
#include "runtime/runtime.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: zelqor-bus [options]\n"
    "  --headless         run without a window\n"
    "  --frames N         run N frames, then exit\n"
    "  --ads-settings FILE  settings of the local ad network, one key = value a line\n"
    "  --ads KEY=VALUE    one setting of the local ad network; later ones win\n"
    "  --prefs PATH       keep the preferences in the store file PATH (created when missing)\n"
    "  --dev-keys         turn on the developer keys (H wipes the preferences, E adds coins)\n"
    "  --help             show this text\n";

int Usage(int code) {
    std::fputs(kUsage, code == 0 ? stdout : stderr);
    std::fputs(Zelqor::App::GameOptionsUsage(), code == 0 ? stdout : stderr);
#ifdef ZELQOR_HAS_RUNTIME
    std::fputs(Engine::Runtime::WindowOptionsUsage(), code == 0 ? stdout : stderr);
#endif
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    std::string prefsPath;
    bool devKeys = false;
#ifdef ZELQOR_HAS_RUNTIME
    Engine::Runtime::WindowOptions window;
#endif
    Engine::Ads::LocalNetworkSettings adSettings;
    Zelqor::App::GameOptions game;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (std::string error; Zelqor::App::ParseGameOption(argc, argv, i, game, error) !=
                               Zelqor::App::GameOptionResult::NotMine) {
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return Usage(2);
            }
        } else if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0)
                return Usage(2);
        } else if ((arg == "--ads-settings" || arg == "--ads") && i + 1 < argc) {
            const std::string value = argv[++i];
            const std::string error =
                arg == "--ads" ? adSettings.ApplyOption(value) : adSettings.ApplyFile(value);
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return Usage(2);
            }
        } else if (arg == "--prefs") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fputs("--prefs needs the path of a store file\n", stderr);
                return Usage(2);
            }
            prefsPath = argv[++i];
        } else if (arg == "--dev-keys") {
            devKeys = true;
        } else if (arg == "--help") {
            return Usage(0);
#ifdef ZELQOR_HAS_RUNTIME
        } else if (std::string error;
                   Engine::Runtime::ParseWindowOption(argc, argv, i, window, error) !=
                   Engine::Runtime::OptionResult::NotMine) {
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return Usage(2);
            }
#endif
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            return Usage(2);
        }
    }
    // Chosen before the first scene is built: its components read preferences when created.
    // Without --prefs the store lives in memory only, except that the windowed game keeps it
    // in the player's data folder.
    Engine::Prefs::Use(prefsPath.empty() ? Engine::PreferenceStore::InMemory()
                                         : Engine::PreferenceStore::OpenFile(prefsPath));
    Engine::World world;
    auto adNetwork = std::make_shared<Engine::Ads::LocalAdNetwork>(adSettings);
    Engine::Ads::AdsSdk::Install(world, adNetwork);
    Engine::Ads::LocalAdOverlay::Create(world, adNetwork);
    world.App().SetDevKeys(devKeys);
    if (const int code = Zelqor::App::SetUpGame(world, game); code != 0) {
        Engine::Ads::AdsSdk::Shutdown();
        return code;
    }
#ifdef ZELQOR_HAS_RUNTIME
    // The windowed game opens the player's saved-game store first, then loads the first scene.
    if (!headless) {
        if (frames >= 0)
            window.frames = frames;
        const int code = Engine::Runtime::RunWindowed(world, window);
        Engine::Ads::AdsSdk::Shutdown();
        Engine::Prefs::SaveBeforeExit();
        return code;
    }
#else
    (void)headless;
#endif
    if (game.autopilot) {
        const int code = Zelqor::App::RunAutopilot(world, game);
        Engine::Ads::AdsSdk::Shutdown();
        Engine::Prefs::SaveBeforeExit();
        return code;
    }
    if (world.Scenes().Count() > 0)
        world.Scenes().LoadSceneNow(world.Scenes().NameOf(0));
    const long limit = frames < 0 ? 600 : frames;
    for (long i = 0; i < limit && !world.App().QuitRequested(); ++i)
        world.Step(1.0f / 60.0f);
    world.SendApplicationQuit();
    Engine::Ads::AdsSdk::Shutdown();
    Engine::Prefs::SaveBeforeExit();
    return 0;
}
