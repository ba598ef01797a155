/*
 * Turns command-line text into window settings and scripted key presses. The table's entries refer
 * back to the caller's WindowOptions, so values land there when an entry handles its argument, not
 * when the table is built. A key press goes through ParseScriptedKey, which looks up the key with
 * KeyNamed and reads its frames with ParseFrame. The parsers report bad text by returning false or
 * nothing, which the --window and --press entries pass on as their own result.
 */
#include "runtime/options.h"

#include <cstdint>
#include <limits>
#include <string_view>

#include "runtime/render/quality.h"

namespace Engine::Runtime {
namespace {

static_assert(kQualityLevels == 3, "--quality's usage, its error and the README name 0 to 2");

// The width of long differs between platforms, so the limit follows it and the cast in ParseFrame
// cannot lose digits.
constexpr int64_t kMostFrames = std::numeric_limits<long>::max();

bool ParseFrame(std::string_view text, int64_t first, long& frame) {
    int64_t value = 0;
    if (!ParseWholeNumber(text, first, kMostFrames, value))
        return false;
    frame = static_cast<long>(value);
    return true;
}

// The lower limit comes from the caller because width and height have different ones; the upper
// limit is shared.
bool ParseSide(std::string_view text, int least, int& side) {
    int64_t value = 0;
    if (!ParseWholeNumber(text, least, 16384, value))
        return false;
    side = static_cast<int>(value);
    return true;
}

}  // namespace

// Matching is exact and case-sensitive: "w" or "10" falls through every branch and gives nothing.
std::optional<Key> KeyNamed(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        // Relies on the letter keys being consecutive in Key: "C" is Key::A + 2. The digits and F
        // keys below need the same.
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    }
    // A lone "F" has already returned as the letter, so here at least one character follows it.
    if (int64_t n = 0; name.size() >= 2 && name[0] == 'F' &&
                       ParseWholeNumber(std::string_view(name).substr(1), 1, 12, n)) {
        // Names count from 1 but offsets from 0: "F12" is Key::F1 + 11.
        return static_cast<Key>(static_cast<int>(Key::F1) + static_cast<int>(n) - 1);
    }
    static const std::pair<const char*, Key> kNamed[] = {
        {"Up", Key::Up},         {"Down", Key::Down},     {"Left", Key::Left},
        {"Right", Key::Right},   {"Space", Key::Space},   {"Return", Key::Return},
        {"Escape", Key::Escape}, {"Tab", Key::Tab},       {"Backspace", Key::Backspace},
        {"Comma", Key::Comma},   {"Period", Key::Period},
    };
    for (const auto& [text, key] : kNamed) {
        if (name == text)
            return key;
    }
    return std::nullopt;
}

// "W@60-300" splits into "W" and "60-300", then into from 60 and to 300.
std::optional<ScriptedKey> ParseScriptedKey(const std::string& text) {
    const size_t at = text.find('@');
    if (at == std::string::npos)
        return std::nullopt;
    const auto key = KeyNamed(text.substr(0, at));
    if (!key)
        return std::nullopt;
    const std::string_view frames = std::string_view(text).substr(at + 1);
    const size_t dash = frames.find('-');
    ScriptedKey scripted{*key, 0, 0};
    // Without a dash, substr up to npos takes the whole rest, so "M@120" reads 120 here.
    if (!ParseFrame(frames.substr(0, dash), 1, scripted.from))
        return std::nullopt;
    // Stays in force when no end is given, making a tap of one frame.
    scripted.to = scripted.from;
    if (dash != std::string_view::npos &&
        !ParseFrame(frames.substr(dash + 1), scripted.from, scripted.to)) {
        return std::nullopt;
    }
    return scripted;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    // Parsed into locals first, so a good width with a bad height leaves the caller's size
    // untouched.
    int w = 0, h = 0;
    if (!ParseSide(std::string_view(text).substr(0, x), 160, w) ||
        !ParseSide(std::string_view(text).substr(x + 1), 120, h)) {
        return false;
    }
    width = w;
    height = h;
    return true;
}

std::vector<CommandOption> WindowOptionTable(WindowOptions& options) {
    return {
        {"--window", "WxH", "window size (default 1280x720)",
         [&options](const std::string& value, std::string&) {
             return ParseWindowSize(value, options.width, options.height);
         },
         "--window needs a size such as 1280x720 (at least 160x120)"},
        SwitchOption("--fullscreen", "start in fullscreen (F11 toggles)", options.fullscreen),
        SwitchOption("--gles", "use an OpenGL ES 3.0 context (what a phone gets)", options.gles),
        TextOption("--screenshot", "PATH",
                   "write a PNG of the last frame (with --frames N, default 60), then exit;\n"
                   "frames then advance by a fixed 1/60 s so the game in the picture is\n"
                   "the same every time (the software renderer may shade a few edge pixels\n"
                   "differently)",
                   options.screenshotPath, "--screenshot needs the path of the PNG file to write"),
        SwitchOption("--stats",
                     "print frame time figures (median, 99th percentile) and the picture\n"
                     "quality in force on exit",
                     options.stats),
        NumberOption(
            "--quality", "N",
            "picture quality 0 (lowest) to 2 for this run, over the stored setting", 0,
            kQualityLevels - 1,
            [&options](int64_t level) { options.quality = static_cast<int>(level); },
            "--quality needs a picture quality level from 0 (lowest) to 2"),
        {"--press", "KEY@A[-B]",
         "press KEY at frame A, held to frame B (W@60-300, M@120), for scripted\n"
         "screenshots; KEY as on the keyboard: A..Z, 0..9, F1..F12, Up, Space, Escape",
         [&options](const std::string& value, std::string&) {
             const auto key = ParseScriptedKey(value);
             if (key)
                 options.keys.push_back(*key);
             // Each valid --press adds to the list, so repeated ones keep their order; a bad one
             // adds nothing.
             return key.has_value();
         },
         "--press needs a key and frames such as M@120 or W@60-300"},
        TextOption("--scene", "NAME", "start in the scene NAME instead of the first registered one",
                   options.scene, "--scene needs the name of a scene"),
    };
}

}  // namespace Engine::Runtime
