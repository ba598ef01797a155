#include "runtime/options.h"

#include <charconv>
#include <string_view>

namespace Engine::Runtime {
namespace {

bool ParseInt(std::string_view text, int& value) {
    if (text.empty())
        return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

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
           "  --stats            print frame time figures on exit\n";
}

}  // namespace Engine::Runtime
