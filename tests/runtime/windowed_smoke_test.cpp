// The windowed game, run as a player starts it (and straight into the driving scene), on a
// virtual screen: each run writes a screenshot, which must not be blank and must show the main
// interface where the layout puts it. Without any way to open a window (no X server, no Xvfb, no
// offscreen GL) the test is skipped, except in CI, where it must run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/gl/window_picture.h"
#include "runtime/render/quality.h"
#include "runtime/runtime.h"
#include "runtime/screenshot.h"

namespace Engine::Runtime {
namespace {

namespace fs = std::filesystem;

bool InCi() {
    const char* ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

// Ways to get a screen, best first: the display we have, a virtual X server, GL with no X.
std::vector<std::string> Launchers() {
    std::vector<std::string> ways;
    if (const char* display = std::getenv("DISPLAY"); display && *display)
        ways.push_back("");
    if (fs::exists("/usr/bin/xvfb-run"))
        ways.push_back("xvfb-run -a -s '-screen 0 1280x800x24' ");
    ways.push_back("SDL_VIDEODRIVER=offscreen ");
    return ways;
}

// Runs the game with the arguments, its output going to the file output; returns its exit code
// (kNoDisplayExitCode when no launcher could open a window).
int RunGame(const std::string& arguments, const std::string& output = "/dev/null") {
    const std::string game = std::string(ZELQOR_BINARY_DIR) + "/zelqor-bus";
    for (const std::string& launcher : Launchers()) {
        // Leak reports of the GL driver are not ours to fix; sound goes nowhere.
        // The game's saves go to a folder of the test's own, never the player's.
        const std::string data = std::string(ZELQOR_BINARY_DIR) + "/windowed-smoke/data";
        const std::string command =
            "env ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "
            "XDG_DATA_HOME='" +
            data + "' " + launcher + "'" + game + "' " + arguments + " >'" + output + "' 2>&1";
        const int status = std::system(command.c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code != kNoDisplayExitCode)
            return code;
    }
    return kNoDisplayExitCode;
}

// Reads the screenshot, or skips (fails in CI) when no window could be made.
Image Screenshot(const std::string& name, const std::string& arguments) {
    const fs::path dir = fs::path(ZELQOR_BINARY_DIR) / "windowed-smoke";
    fs::create_directories(dir);
    const fs::path file = dir / (name + ".png");
    fs::remove(file);
    const int code = RunGame(arguments + " --screenshot '" + file.string() + "'");
    if (code == kNoDisplayExitCode)
        return {};
    EXPECT_EQ(code, 0) << name;
    std::string error;
    Image image = ReadPng(file.string(), error);
    EXPECT_TRUE(error.empty()) << error;
    return image;
}

// The interface elements the game says it drew, written next to the screenshot.
struct Element {
    float x = 0, y = 0, w = 0, h = 0;
    float r = 0, g = 0, b = 0, a = 0;
    bool flat = false;
    std::string name;
    // What a text says, line breaks as "\n".
    std::string text;
    bool Contains(float px, float py) const {
        return px >= x && px < x + w && py >= y && py < y + h;
    }
};

std::vector<Element> ReadLayout(const fs::path& png) {
    std::vector<Element> elements;
    std::ifstream file(png.string() + ".ui.txt");
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream in(line);
        Element e;
        int flat = 0;
        in >> e.x >> e.y >> e.w >> e.h >> e.r >> e.g >> e.b >> e.a >> flat;
        e.flat = flat != 0;
        std::getline(in >> std::ws, e.name);
        if (const size_t tab = e.name.find('\t'); tab != std::string::npos) {
            e.text = e.name.substr(tab + 1);
            e.name.resize(tab);
        }
        elements.push_back(e);
    }
    return elements;
}

// Every flat-coloured element shows its colour in the picture, at a point of it that nothing
// drawn later covers; the named elements are among those drawn. Returns how many were checked.
int ExpectDrawnWhereTheLayoutPutsThem(const Image& image, const std::vector<Element>& elements,
                                      const std::vector<std::string>& named) {
    for (const std::string& name : named) {
        bool found = false;
        for (const Element& e : elements)
            found = found || e.name == name;
        EXPECT_TRUE(found) << "no element named " << name << " was drawn";
    }
    int checked = 0;
    for (size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        if (!e.flat || e.w < 8 || e.h < 8)
            continue;
        const float cx = e.x + e.w / 2, cy = e.y + e.h / 2;
        const float points[][2] = {{cx, cy},
                                   {e.x + e.w * 0.2f, cy},
                                   {e.x + e.w * 0.8f, cy},
                                   {cx, e.y + e.h * 0.25f},
                                   {cx, e.y + e.h * 0.75f}};
        for (const auto& p : points) {
            bool covered = false;
            for (size_t later = i + 1; later < elements.size() && !covered; ++later) {
                covered = elements[later].Contains(p[0], p[1]);
            }
            const int px = static_cast<int>(p[0]), py = static_cast<int>(p[1]);
            if (covered || px < 0 || py < 0 || px >= image.width || py >= image.height)
                continue;
            const Image::Pixel got = image.At(px, py);
            const float want[] = {e.r * 255, e.g * 255, e.b * 255};
            const int have[] = {got.r, got.g, got.b};
            for (int c = 0; c < 3; ++c) {
                EXPECT_NEAR(have[c], want[c], 28)
                    << e.name << " at " << px << "," << py << " channel " << c;
            }
            ++checked;
            break;
        }
    }
    return checked;
}

struct Rgb {
    int r, g, b;
};

Rgb At(const Image& image, int x, int y) {
    const Image::Pixel p = image.At(x, y);
    return {p.r, p.g, p.b};
}

// No window could be made: the test is skipped, except in CI, where that is a failure.
bool NoDisplay(const Image& image) {
    if (image.width != 0)
        return false;
    if (InCi())
        ADD_FAILURE() << "no display could be made for the windowed test";
    return true;
}

TEST(WindowedSmoke, TheGameOpensOnItsTitleScreen) {
    const Image image = Screenshot("title", "--window 1280x720 --frames 30");
    if (NoDisplay(image))
        GTEST_SKIP() << "no display: neither X, Xvfb nor offscreen GL is available";
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    EXPECT_GT(DistinctColours(image), 100);
    // Sky over the street, blue, right of the game's name.
    const Rgb sky = At(image, 720, 40);
    EXPECT_GT(sky.b, sky.r + 40);
    const auto layout = ReadLayout(fs::path(ZELQOR_BINARY_DIR) / "windowed-smoke" / "title.png");
    EXPECT_GE(ExpectDrawnWhereTheLayoutPutsThem(image, layout, {"Name", "Play", "Rate us", "Quit"}),
              3);
    // The game's name in white letters across its panel.
    int bright = 0;
    for (int x = 150; x < 550; ++x)
        bright += At(image, x, 160).r > 200 ? 1 : 0;
    EXPECT_GT(bright, 20);
}

// The quality level the renderer says was in force, from the --stats line of a short run.
struct QualityInForce {
    int level = -1, shadowMap = 0, samplesAsked = 0, samplesDrawn = 0;
    int pictureWidth = 0, pictureHeight = 0;
    bool lightsPerVertex = false;
};

std::optional<QualityInForce> RunAndReadQuality(const std::string& arguments) {
    const fs::path dir = fs::path(ZELQOR_BINARY_DIR) / "windowed-smoke";
    fs::create_directories(dir);
    const fs::path output = dir / "quality.txt";
    const int code = RunGame("--window 1280x720 --scene Day_Scene --frames 2 --stats " + arguments,
                             output.string());
    if (code == kNoDisplayExitCode)
        return std::nullopt;
    EXPECT_EQ(code, 0) << arguments;
    std::ifstream file(output);
    std::string line;
    QualityInForce q;
    while (std::getline(file, line)) {
        std::sscanf(line.c_str(),
                    "quality level %d: shadow map %d, %*s shadow filter, draw "
                    "distance %*s m, %d samples a pixel asked, %d drawn, 3D view drawn at %dx%d",
                    &q.level, &q.shadowMap, &q.samplesAsked, &q.samplesDrawn, &q.pictureWidth,
                    &q.pictureHeight);
        if (line.rfind("quality level", 0) == 0)
            q.lightsPerVertex = line.find("lit per vertex") != std::string::npos;
    }
    return q;
}

TEST(WindowedSmoke, EachQualityLevelIsInForceFromTheFirstFrame) {
    // The default level is the highest: its smooth edges too must be on from the start, not
    // only after the player switches away and back.
    const struct {
        std::string arguments;
        int level, shadowMap, samples;
    } cases[] = {
        {"", 2, QualityFor(2).shadowMapSize, QualityFor(2).antialiasSamples},
        {"--quality 0", 0, QualityFor(0).shadowMapSize, QualityFor(0).antialiasSamples},
        {"--quality 1", 1, QualityFor(1).shadowMapSize, QualityFor(1).antialiasSamples},
        {"--quality 2", 2, QualityFor(2).shadowMapSize, QualityFor(2).antialiasSamples},
    };
    for (const auto& c : cases) {
        const auto q = RunAndReadQuality(c.arguments);
        if (!q) {
            if (InCi())
                ADD_FAILURE() << "no display could be made for the windowed test";
            GTEST_SKIP() << "no display: neither X, Xvfb nor offscreen GL is available";
        }
        EXPECT_EQ(q->level, c.level) << c.arguments;
        EXPECT_EQ(q->shadowMap, c.shadowMap) << c.arguments;
        EXPECT_EQ(q->samplesAsked, c.samples) << c.arguments;
        // A software renderer draws the highest level without its smooth edges.
        EXPECT_GE(q->samplesDrawn, 1) << c.arguments;
        EXPECT_LE(q->samplesDrawn, c.samples) << c.arguments;
        // The 3D view at the level's render scale, the interface over it at the window's size.
        const PixelSize picture = ScaledPictureSize({1280, 720}, QualityFor(c.level).renderScale);
        EXPECT_EQ(q->pictureWidth, picture.width) << c.arguments;
        EXPECT_EQ(q->pictureHeight, picture.height) << c.arguments;
        // The cheaper lighting is in force where asked, so its program built on this driver.
        EXPECT_EQ(q->lightsPerVertex, QualityFor(c.level).lightPerVertex) << c.arguments;
    }
}

TEST(WindowedSmoke, TheGarageShowsTheBusOnItsTurntable) {
    const Image image = Screenshot("garage", "--window 1280x720 --scene Garage --frames 30");
    if (NoDisplay(image))
        GTEST_SKIP() << "no display: neither X, Xvfb nor offscreen GL is available";
    ASSERT_EQ(image.width, 1280);
    EXPECT_GT(DistinctColours(image), 100);
    const auto layout = ReadLayout(fs::path(ZELQOR_BINARY_DIR) / "windowed-smoke" / "garage.png");
    EXPECT_GE(ExpectDrawnWhereTheLayoutPutsThem(
                  image, layout, {"Drive", "Customise", "Wallet", "Name plate", "<", ">"}),
              3);
    // Some of the yellow bus between the browse arrows.
    int yellow = 0;
    for (int x = 400; x < 880; x += 4) {
        for (int y = 200; y < 460; y += 4) {
            const Rgb p = At(image, x, y);
            yellow += p.r > 170 && p.g > 130 && p.b < 90 ? 1 : 0;
        }
    }
    EXPECT_GT(yellow, 100);
}

TEST(WindowedSmoke, TheAutopilotGoesFromTheTitleThroughTheGarageIntoTheDrive) {
    // Fifteen seconds of game: the title's play control, the garage's drive control, the
    // boarding countdown, and the bus on its way. At the lowest quality: what is checked here is
    // the way through the screens, and this run's 900 frames set the whole suite's time. Without
    // traffic, so that no red light holds the bus at the moment looked at.
    const Image image = Screenshot(
        "autopilot", "--window 1280x720 --autopilot --frames 900 --quality 0 --traffic off");
    if (NoDisplay(image))
        GTEST_SKIP() << "no display: neither X, Xvfb nor offscreen GL is available";
    ASSERT_EQ(image.width, 1280);
    EXPECT_GT(DistinctColours(image), 200);
    const auto layout =
        ReadLayout(fs::path(ZELQOR_BINARY_DIR) / "windowed-smoke" / "autopilot.png");
    EXPECT_GE(ExpectDrawnWhereTheLayoutPutsThem(
                  image, layout,
                  {"Level clock", "Gauges", "Wallet", "Map button", "Camera", "Back to start"}),
              3);
    // On its way: the dashboard's speed, the number next to its unit, is above nothing.
    int speed = -1;
    for (const Element& unit : layout) {
        if (unit.text != "km/h")
            continue;
        for (const Element& e : layout) {
            const bool near = std::fabs(e.x + e.w / 2 - (unit.x + unit.w / 2)) < 60 &&
                              e.y < unit.y && unit.y - e.y < 80;
            if (near && !e.text.empty() &&
                e.text.find_first_not_of("0123456789") == std::string::npos)
                speed = std::stoi(e.text);
        }
    }
    EXPECT_GT(speed, 5);
}

TEST(WindowedSmoke, TheDrivingSceneShowsTheTownTheBusAndTheHud) {
    const Image image = Screenshot("day", "--window 1280x720 --scene Day_Scene --frames 30");
    if (NoDisplay(image))
        GTEST_SKIP() << "no display: neither X, Xvfb nor offscreen GL is available";
    ASSERT_EQ(image.width, 1280);
    EXPECT_GT(DistinctColours(image), 200);
    const Rgb sky = At(image, 640, 40);
    EXPECT_GT(sky.b, sky.r + 40);
    // The yellow bus in the middle of the picture, seen from behind.
    const Rgb bus = At(image, 640, 500);
    EXPECT_GT(bus.r, bus.b + 60);
    EXPECT_GT(bus.g, bus.b + 50);
    const auto layout = ReadLayout(fs::path(ZELQOR_BINARY_DIR) / "windowed-smoke" / "day.png");
    EXPECT_GE(ExpectDrawnWhereTheLayoutPutsThem(
                  image, layout, {"Gauges", "Wallet", "Map button", "Camera", "Stop countdown"}),
              3);
    // The boarding countdown's white number over the bus.
    int bright = 0;
    for (int y = 270; y < 340; ++y)
        bright += At(image, 640, y).r > 200 ? 1 : 0;
    EXPECT_GT(bright, 5);
}

}  // namespace
}  // namespace Engine::Runtime
