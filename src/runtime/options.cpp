#include "runtime/options.h"

#include <charconv>
#include <string>
#include <string_view>

#include "runtime/render/quality.h"

namespace Engine::Runtime {
namespace {

bool ParseInt(std::string_view text, int& value) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

bool ParseLong(std::string_view text, long& value) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<Key> KeyNamed(const std::string& name) {
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return static_cast<Key>(static_cast<int>(Key::A) + (name[0] - 'A'));
    }
    if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
    }
    if (name.size() >= 2 && name[0] == 'F') {
        int n = 0;
        if (ParseInt(std::string_view(name).substr(1), n) && n >= 1 && n <= 12) {
            return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
        }
    }
    static const std::pair<const char*, Key> kNamed[] = {
        {"Up", Key::Up},         {"Down", Key::Down},   {"Left", Key::Left},
        {"Right", Key::Right},   {"Space", Key::Space}, {"Return", Key::Return},
        {"Escape", Key::Escape}, {"Tab", Key::Tab},     {"Backspace", Key::Backspace},
    };
    for (const auto& [text, key] : kNamed) {
        if (name == text)
            return key;
    }
    return std::nullopt;
}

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
    if (!ParseLong(frames.substr(0, dash), scripted.from))
        return std::nullopt;
    scripted.to = scripted.from;
    if (dash != std::string_view::npos && !ParseLong(frames.substr(dash + 1), scripted.to)) {
        return std::nullopt;
    }
    if (scripted.from < 1 || scripted.to < scripted.from)
        return std::nullopt;
    return scripted;
}

bool ParseWindowSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    int w = 0, h = 0;
    if (!ParseInt(std::string_view(text).substr(0, x), w))
        return false;
    if (!ParseInt(std::string_view(text).substr(x + 1), h))
        return false;
    if (w < 160 || h < 120 || w > 16384 || h > 16384)
        return false;
    width = w;
    height = h;
    return true;
}

OptionResult ParseWindowOption(int argc, char** argv, int& index, WindowOptions& options,
                               std::string& error) {
    const std::string_view arg = argv[index];
    const bool hasValue = index + 1 < argc;
    if (arg == "--window") {
        if (!hasValue || !ParseWindowSize(argv[index + 1], options.width, options.height)) {
            error = "--window needs a size such as 1280x720 (at least 160x120)";
            return OptionResult::Invalid;
        }
        ++index;
        return OptionResult::Taken;
    }
    if (arg == "--screenshot") {
        if (!hasValue || std::string_view(argv[index + 1]).empty()) {
            error = "--screenshot needs the path of the PNG file to write";
            return OptionResult::Invalid;
        }
        options.screenshotPath = argv[++index];
        return OptionResult::Taken;
    }
    if (arg == "--press") {
        const auto key = hasValue ? ParseScriptedKey(argv[index + 1]) : std::nullopt;
        if (!key) {
            error = "--press needs a key and frames such as M@120 or W@60-300";
            return OptionResult::Invalid;
        }
        options.keys.push_back(*key);
        ++index;
        return OptionResult::Taken;
    }
    if (arg == "--scene") {
        if (!hasValue || std::string_view(argv[index + 1]).empty()) {
            error = "--scene needs the name of a scene";
            return OptionResult::Invalid;
        }
        options.scene = argv[++index];
        return OptionResult::Taken;
    }
    if (arg == "--quality") {
        int level = -1;
        if (!hasValue || !ParseInt(argv[index + 1], level) || level < 0 ||
            level >= kQualityLevels) {
            error = "--quality needs a picture quality level from 0 (lowest) to " +
                    std::to_string(kQualityLevels - 1);
            return OptionResult::Invalid;
        }
        options.quality = level;
        ++index;
        return OptionResult::Taken;
    }
    if (arg == "--fullscreen") {
        options.fullscreen = true;
        return OptionResult::Taken;
    }
    if (arg == "--gles") {
        options.gles = true;
        return OptionResult::Taken;
    }
    if (arg == "--stats") {
        options.stats = true;
        return OptionResult::Taken;
    }
    return OptionResult::NotMine;
}

const char* WindowOptionsUsage() {
    return "  --window WxH       window size (default 1280x720)\n"
           "  --fullscreen       start in fullscreen (F11 toggles)\n"
           "  --gles             use an OpenGL ES 3.0 context\n"
           "  --screenshot PATH  write a PNG of the last frame (with --frames N), then exit\n"
           "  --stats            print frame time figures on exit\n"
           "  --quality N        picture quality 0..2 for this run, over the stored setting\n"
           "  --press KEY@A[-B]  press a key at frame A (held to frame B), for scripted runs\n"
           "  --scene NAME       start in the scene NAME instead of the first one\n";
}

}  // namespace Engine::Runtime
