#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/world.h"

namespace {

constexpr const char* kUsage =
    "usage: zelqor-bus [options]\n"
    "  --headless         run without a window\n"
    "  --frames N         run N frames, then exit\n"
    "  --help             show this text\n";

int Usage(int code) {
    std::fputs(kUsage, code == 0 ? stdout : stderr);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    long frames = -1;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0)
                return Usage(2);
        } else if (arg == "--help") {
            return Usage(0);
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            return Usage(2);
        }
    }
    (void)headless;
    Engine::World world;
    if (world.Scenes().Count() > 0)
        world.Scenes().LoadSceneNow(world.Scenes().NameOf(0));
    const long limit = frames < 0 ? 600 : frames;
    for (long i = 0; i < limit && !world.App().QuitRequested(); ++i)
        world.Step(1.0f / 60.0f);
    world.SendApplicationQuit();
    return 0;
}
