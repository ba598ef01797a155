// The windowed runtime's command-line options. The application's main() owns the command line and
// reads these from the table WindowOptionTable gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/command_line.h"
#include "platform/core/input.h"

namespace Engine::Runtime {

// A key a script presses: held from frame `from` through frame `to` (both counted from 1);
// from == to taps it once.
struct ScriptedKey {
    Key key = Key::Space;
    long from = 1;
    long to = 1;
};

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    // An OpenGL ES 3.0 context instead of OpenGL 3.3 core (what a phone gets).
    bool gles = false;
    // Frames to run before exiting; none runs until the player quits.
    std::optional<long> frames;
    // Written after the last frame; frames then advance by a fixed 1/60 s so that the same
    // command gives the same picture.
    std::string screenshotPath;
    // Prints frame time figures on exit.
    bool stats = false;
    // A picture quality level for this run over the stored setting (scripted screenshots,
    // benchmarks and tests); the store is left as it is.
    std::optional<int> quality;
    // The scene to start in, by name; empty starts in the first registered one.
    std::string scene;
    // Keys pressed by the command line, for scripted screenshots and smoke tests.
    std::vector<ScriptedKey> keys;
    // Keep the saves in the player's data folder when the application chose no store (tools and
    // benchmarks that bring their own store turn this off).
    bool useUserPreferences = true;
};

// The options, in the order --help lists them, each writing into options (which must outlive the
// table).
std::vector<CommandOption> WindowOptionTable(WindowOptions& options);

// "M@120" (tapped at frame 120) or "W@60-300" (held from frame 60 to 300).
std::optional<ScriptedKey> ParseScriptedKey(const std::string& text);
// The engine key named as on the keyboard ("A", "7", "F1", "Up", "Space", "Escape", "Return").
std::optional<Key> KeyNamed(const std::string& name);

// "1280x720" into width and height; false for anything else or sizes below 160×120.
bool ParseWindowSize(const std::string& text, int& width, int& height);

}  // namespace Engine::Runtime
