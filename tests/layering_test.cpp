// Reads every include of src/ and app/ and names the ones that run against the layers: the
// engine below the game, the game's rules below the autopilot, the scenes above both, and SDL
// and GL in the windowed runtime only. The build's include roots already refuse most of these;
// this also catches a system-style include (<SDL2/SDL.h>) and the order among the game's folders.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The folders of the project that a quoted include can start with.
const std::set<std::string> kProjectFolders = {
    "platform", "shared", "save",    "game",      "routes", "economy", "hud",    "map",
    "ads",      "menus",  "traffic", "autopilot", "scenes", "runtime", "zelqor",
};

// What each folder of src/ may include besides itself. The controller, the HUD and the stops
// (game, hud, routes) call each other because the game's rules say so: that knot is meant.
const std::map<std::string, std::set<std::string>> kMayInclude = {
    {"platform", {"zelqor"}},
    {"shared", {}},
    {"save", {"platform", "shared", "zelqor"}},
    {"economy", {"platform", "shared", "save"}},
    {"game", {"platform", "shared", "save", "economy", "routes", "hud"}},
    {"routes", {"platform", "shared", "save", "economy", "game", "hud"}},
    {"hud", {"platform", "shared", "save", "economy", "game", "routes"}},
    {"map", {"platform", "shared", "save", "economy", "game", "routes", "hud"}},
    {"menus", {"platform", "shared", "save", "zelqor"}},
    {"ads", {"platform", "shared", "save", "economy", "menus", "zelqor"}},
    {"traffic", {"platform", "economy"}},
    {"autopilot",
     {"platform", "shared", "save", "economy", "game", "routes", "hud", "map", "ads", "menus"}},
    {"scenes",
     {"platform", "shared", "save", "economy", "game", "routes", "hud", "map", "ads", "menus",
      "traffic", "autopilot", "zelqor"}},
    {"runtime", {"platform", "zelqor"}},
};

// Headers of the window, GL and the image and font readers the runtime draws with.
bool IsWindowOrGlHeader(const std::string& path) {
    static const std::regex windowOrGl(R"(^(SDL|SDL2/|epoxy/|GL/|GLES\d?/|EGL/|KHR/|stb_))");
    return std::regex_search(path, windowOrGl);
}

struct Include {
    std::string file;
    std::string path;
    bool quoted;
};

std::vector<Include> IncludesOf(const fs::path& file, const std::string& shownName) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> found;
    std::ifstream in(file);
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
        if (std::regex_search(line, match, include))
            found.push_back({shownName, match[2].str(), match[1].str() == "\""});
    }
    return found;
}

std::string FolderOf(const std::string& includePath) {
    return includePath.substr(0, includePath.find('/'));
}

// One line per include that the rules above refuse.
std::vector<std::string> WrongWayIncludes(const fs::path& sourceRoot) {
    std::vector<std::string> wrong;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp"))
            continue;
        const fs::path relative = fs::relative(entry.path(), sourceRoot / "src");
        const std::string layer = relative.begin()->string();
        const auto rules = kMayInclude.find(layer);
        if (rules == kMayInclude.end()) {
            wrong.push_back("src/" + relative.string() + " is in no layer: add its folder");
            continue;
        }
        for (const Include& include : IncludesOf(entry.path(), "src/" + relative.string())) {
            if (IsWindowOrGlHeader(include.path) && layer != "runtime") {
                wrong.push_back(include.file + " includes " + include.path +
                                ": only src/runtime may use the window or GL");
                continue;
            }
            const std::string folder = FolderOf(include.path);
            if (!include.quoted || !kProjectFolders.contains(folder) || folder == layer)
                continue;
            if (!rules->second.contains(folder))
                wrong.push_back(include.file + " includes " + include.path + ": " + layer +
                                " may not include " + folder);
        }
    }
    return wrong;
}

TEST(Layering, NoIncludeRunsAgainstTheLayers) {
    const std::vector<std::string> wrong = WrongWayIncludes(ZELQOR_SOURCE_DIR);
    std::string report;
    for (const std::string& line : wrong)
        report += line + "\n";
    EXPECT_TRUE(wrong.empty()) << report;
}

TEST(Layering, TheRulesSeeAnIncludeThatRunsTheWrongWay) {
    const fs::path root =
        fs::temp_directory_path() / ("zelqor-layering-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "src/platform/core");
    fs::create_directories(root / "src/menus");
    fs::create_directories(root / "src/hud");
    std::ofstream(root / "src/platform/core/world.h") << "#include \"game/game_controller.h\"\n";
    std::ofstream(root / "src/menus/main_utility.cpp") << "#include \"ads/ad_manager.h\"\n";
    std::ofstream(root / "src/hud/info_box.cpp") << "#include <SDL2/SDL.h>\n"
                                                    "#include \"routes/bus_stop.h\"\n";

    const std::vector<std::string> wrong = WrongWayIncludes(root);
    fs::remove_all(root);

    const std::set<std::string> found(wrong.begin(), wrong.end());
    EXPECT_EQ(found, (std::set<std::string>{
                         "src/platform/core/world.h includes game/game_controller.h: platform "
                         "may not include game",
                         "src/menus/main_utility.cpp includes ads/ad_manager.h: menus may not "
                         "include ads",
                         "src/hud/info_box.cpp includes SDL2/SDL.h: only src/runtime may use "
                         "the window or GL",
                     }));
}

}  // namespace
