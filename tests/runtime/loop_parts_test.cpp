/*
 * Checks the small parts around the frame loop: option reading, key names and mapping, frame
 * statistics, frame pacing and quality levels. Option tests go through Parse, which runs one
 * option and hands back the result along with what it filled in. The pacer tests pass in times as
 * plain numbers, so they never sleep and do not depend on the machine's speed. One FramePacer
 * carries state from call to call, so the order of calls within those tests matters. The quality
 * tests mostly compare levels with each other, which leaves room to tune the values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/frame_pacer.h"
#include "runtime/frame_stats.h"
#include "runtime/gl/window_picture.h"
#include "runtime/input/key_map.h"
#include "runtime/options.h"
#include "runtime/render/quality.h"

namespace Engine::Runtime {
namespace {

struct Parsed {
    OptionResult result;
    WindowOptions options;
    std::string error;
    // Index into the arguments, both read and moved by ReadOption.
    int next;
};

// Takes the strings by value because argv needs writable buffers that stay put until ReadOption
// returns. There is no program name in front, so reading starts at index 0.
Parsed Parse(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    Parsed p{OptionResult::NotMine, {}, {}, 0};
    // The table is built over p.options, so accepted values land in the struct that is returned.
    p.result = ReadOption(static_cast<int>(argv.size()), argv.data(), p.next,
                          WindowOptionTable(p.options), p.error);
    return p;
}

TEST(RuntimeOptions, ReadsEachOptionAndRefusesBadValues) {
    Parsed window = Parse({"--window", "800x600"});
    EXPECT_EQ(window.result, OptionResult::Taken);
    EXPECT_EQ(window.options.width, 800);
    EXPECT_EQ(window.options.height, 600);
    // Ends on the last argument used, here the value at index 1, not on the one after it.
    EXPECT_EQ(window.next, 1);
    // "80x60" is well formed, so its refusal shows there is a lower bound on size as well as a
    // check of the syntax.
    for (const char* bad : {"800", "800x", "x600", "80x60", "800x600x2", "-800x600", "wide"}) {
        Parsed p = Parse({"--window", bad});
        EXPECT_EQ(p.result, OptionResult::Invalid) << bad;
        EXPECT_FALSE(p.error.empty());
    }
    // An option without its value is Invalid, not NotMine: the name was recognised.
    EXPECT_EQ(Parse({"--window"}).result, OptionResult::Invalid);
    EXPECT_EQ(Parse({"--screenshot"}).result, OptionResult::Invalid);
    Parsed shot = Parse({"--screenshot", "out/title.png"});
    EXPECT_EQ(shot.options.screenshotPath, "out/title.png");
    EXPECT_TRUE(Parse({"--fullscreen"}).options.fullscreen);
    EXPECT_TRUE(Parse({"--stats"}).options.stats);
    EXPECT_TRUE(Parse({"--gles"}).options.gles);
    EXPECT_EQ(Parse({"--scene", "Garage"}).options.scene, "Garage");
    EXPECT_EQ(Parse({"--scene"}).result, OptionResult::Invalid);
    // An unknown name is no error here, so it gets a result of its own.
    EXPECT_EQ(Parse({"--headless"}).result, OptionResult::NotMine);
    // Quality stays empty unless given, which keeps "not chosen" apart from level 0.
    EXPECT_FALSE(Parse({"--stats"}).options.quality.has_value());
    EXPECT_EQ(Parse({"--quality", "0"}).options.quality, 0);
    EXPECT_EQ(Parse({"--quality", "2"}).options.quality, 2);
    for (const char* bad : {"3", "-1", "high", ""})
        EXPECT_EQ(Parse({"--quality", bad}).result, OptionResult::Invalid) << bad;
    EXPECT_EQ(Parse({"--quality"}).result, OptionResult::Invalid);
    Parsed press = Parse({"--press", "W@60-300"});
    // ASSERT rather than EXPECT, because the lines below index the first element.
    ASSERT_EQ(press.options.keys.size(), 1u);
    EXPECT_EQ(press.options.keys[0].key, Key::W);
    EXPECT_EQ(press.options.keys[0].from, 60);
    EXPECT_EQ(press.options.keys[0].to, 300);
    // Covers a missing or unfinished range, zero, an end before the start, an unknown key name,
    // trailing text and a missing key.
    for (const char* bad : {"W", "W@", "W@0", "W@9-3", "Q9@5", "W@5-x", "@5"}) {
        EXPECT_EQ(Parse({"--press", bad}).result, OptionResult::Invalid) << bad;
    }
}

TEST(RuntimeOptions, KeysGoByTheirNames) {
    EXPECT_EQ(KeyNamed("M"), Key::M);
    EXPECT_EQ(KeyNamed("0"), Key::Alpha0);
    EXPECT_EQ(KeyNamed("F12"), Key::F12);
    EXPECT_EQ(KeyNamed("Escape"), Key::Escape);
    // With a single number instead of a range, the end is that number.
    EXPECT_EQ(ParseScriptedKey("M@120")->to, 120);
    EXPECT_FALSE(KeyNamed("F13").has_value());
    // Names are case-sensitive.
    EXPECT_FALSE(KeyNamed("m").has_value());
}

TEST(RuntimeFrameStats, MedianAndNinetyNinthPercentileByNearestRank) {
    std::vector<double> values;
    for (int i = 1; i <= 200; ++i)
        values.push_back(i);
    // Nearest rank picks a value that is in the list, without interpolating: 50% of 200 is rank
    // 100, and 99% is rank 198.
    EXPECT_DOUBLE_EQ(Percentile(values, 50), 100);
    EXPECT_DOUBLE_EQ(Percentile(values, 99), 198);
    EXPECT_DOUBLE_EQ(Percentile({7}, 99), 7);
    // An empty list gives 0.
    EXPECT_DOUBLE_EQ(Percentile({}, 50), 0);
    FrameStats stats;
    for (int i = 0; i < 99; ++i)
        stats.Add({10, 4, 5});
    stats.Add({250, 4, 200});  // one hitch
    const FrameSummary s = stats.Summarize();
    EXPECT_DOUBLE_EQ(s.medianMs, 10);
    // Rank 99 of 100 sorted frames is still 10, so a single hitch in a hundred does not show here.
    EXPECT_DOUBLE_EQ(s.p99Ms, 10);
    EXPECT_DOUBLE_EQ(s.medianRenderMs, 5);
    EXPECT_NE(stats.Report().find("median 10.00 ms"), std::string::npos);
}

TEST(RuntimeFramePacer, CapsFramesAndBoundsStalls) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.WaitBeforeNext(1.0, 1.001), 0);  // no cap
    pacer.SetCap(30);
    // A 30 fps period is 33.3 ms and 10 ms are spent, leaving 23.3 ms.
    EXPECT_NEAR(pacer.WaitBeforeNext(1.0, 1.010), 1.0 / 30 - 0.010, 1e-9);
    // The next frame ran past its period: it waits for nothing.
    EXPECT_DOUBLE_EQ(pacer.WaitBeforeNext(1.0 + 1.0 / 30, 1.100), 0);
    // With no earlier frame to measure from, the first step is taken as 1/60 s.
    EXPECT_NEAR(pacer.BeginFrame(5.0), 1.0 / 60, 1e-9);
    EXPECT_NEAR(pacer.BeginFrame(5.02), 0.02, 1e-9);
    // The real gap is 3.98 s; the step is capped so a stall cannot turn into one huge step.
    EXPECT_DOUBLE_EQ(pacer.BeginFrame(9.0), FramePacer::kLongestFrame);
    pacer.Reset();
    // Reset forgets the frame at 9.0, otherwise this 91 s gap would give the capped step.
    EXPECT_NEAR(pacer.BeginFrame(100.0), 1.0 / 60, 1e-9);
}

TEST(RuntimeFramePacer, TheCapHoldsOnAverageWithATimerOfWholeMilliseconds) {
    // Frames of 5 ms of work, waits cut to whole milliseconds as the system timer does, and one
    // frame that stalls for 100 ms.
    FramePacer pacer;
    pacer.SetCap(60);
    double now = 0;
    std::vector<double> starts;
    for (int frame = 0; frame < 600; ++frame) {
        const double start = now;
        starts.push_back(start);
        now += frame == 300 ? 0.100 : 0.005;
        const double wait = pacer.WaitBeforeNext(start, now);
        // After 5 ms of work 11.67 ms remain, cut to 11. Frames would then last 16 ms, or 62.5 a
        // second, unless the pacer makes up the lost fractions later.
        now += std::floor(wait * 1000) / 1000;
    }
    // Before and after the stall, 60 frames a second, not the 62 that cut waits add up to.
    for (const auto& [from, to] : {std::pair{0, 300}, std::pair{301, 600}}) {
        // Frames from through to - 1 span to - 1 - from intervals: 299 for the first range. The
        // stalled frame 300 lies in neither range.
        const double rate = (to - 1 - from) / (starts[to - 1] - starts[from]);
        EXPECT_NEAR(rate, 60, 0.3) << from;
    }
    // No rush after the stall: the frame after it waits as long as any other.
    EXPECT_GT(starts[302] - starts[301], 0.015);
}

TEST(RuntimeKeyMap, MapsTheKeysTheGameReads) {
    EXPECT_EQ(MapKey(SDLK_w), Key::W);
    EXPECT_EQ(MapKey(SDLK_z), Key::Z);
    EXPECT_EQ(MapKey(SDLK_3), Key::Alpha3);
    EXPECT_EQ(MapKey(SDLK_F11), Key::F11);
    EXPECT_EQ(MapKey(SDLK_LEFT), Key::Left);
    EXPECT_EQ(MapKey(SDLK_SPACE), Key::Space);
    EXPECT_EQ(MapKey(SDLK_ESCAPE), Key::Escape);
    EXPECT_EQ(MapKey(SDLK_AC_BACK), Key::Escape);  // a phone's back button
    // The keypad's Enter shares a key with the main one.
    EXPECT_EQ(MapKey(SDLK_KP_ENTER), Key::Return);
    EXPECT_FALSE(MapKey(SDLK_CAPSLOCK).has_value());
}

TEST(RuntimeQuality, HigherLevelsCostMoreAndOutOfRangeIsClamped) {
    const QualitySettings low = QualityFor(0), mid = QualityFor(1), high = QualityFor(2);
    EXPECT_LT(low.shadowMapSize, mid.shadowMapSize);
    // Not strictly less: the two upper levels may share a shadow map size.
    EXPECT_LE(mid.shadowMapSize, high.shadowMapSize);
    EXPECT_LT(low.drawDistance, mid.drawDistance);
    EXPECT_LT(mid.drawDistance, high.drawDistance);
    EXPECT_EQ(QualityFor(-3).level, 0);
    EXPECT_GT(high.antialiasSamples, 1);
    // Renderer names as GL reports them: multisampling only where a GPU does the shading.
    const struct {
        const char* name;
        bool cpu;
    } renderers[] = {{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                     {"softpipe", true},
                     {"Google SwiftShader", true},
                     {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                     {"Mali-G52", false}};
    for (const auto& r : renderers) {
        EXPECT_EQ(DrawsOnTheCpu(r.name), r.cpu) << r.name;
        // Even the highest level drops to one sample when the CPU does the shading.
        EXPECT_EQ(SamplesFor(high, DrawsOnTheCpu(r.name)), r.cpu ? 1 : high.antialiasSamples);
        EXPECT_EQ(SamplesFor(low, DrawsOnTheCpu(r.name)), 1);
    }
    EXPECT_EQ(QualityFor(99).level, 2);
    // Only the lowest level trades sharpness of the 3D view for fill.
    EXPECT_LT(low.renderScale, 1);
    EXPECT_EQ(mid.renderScale, 1);
    EXPECT_EQ(high.renderScale, 1);
    EXPECT_TRUE(low.lightPerVertex);
    EXPECT_FALSE(mid.lightPerVertex);
    EXPECT_FALSE(high.lightPerVertex);
    // Only the lowest level lets its 3D view shrink further to hold the frame cap, and draws the
    // sky without clouds.
    EXPECT_GT(low.lowestRenderScale, 0);
    EXPECT_LT(low.lowestRenderScale, low.renderScale);
    // Zero means no further shrinking, which is why the low level's bound must be above it.
    EXPECT_EQ(mid.lowestRenderScale, 0);
    EXPECT_EQ(high.lowestRenderScale, 0);
    EXPECT_FALSE(low.skyClouds);
    EXPECT_TRUE(mid.skyClouds);
    EXPECT_TRUE(high.skyClouds);
}

TEST(RuntimeQuality, TheScaledPictureKeepsAtLeastAPixelAndNeverOutgrowsTheWindow) {
    // The scale is held to at most 1, and each side to at least one pixel. NAN compares false with
    // everything, so it needs its own case: it yields the full window.
    const struct {
        float scale;
        int width, height;
    } cases[] = {{1, 1280, 720}, {0.7f, 896, 504}, {0.5f, 640, 360}, {2, 1280, 720},
                 {0, 1, 1},      {-1, 1, 1},       {NAN, 1280, 720}};
    for (const auto& c : cases) {
        const PixelSize size = ScaledPictureSize({1280, 720}, c.scale);
        EXPECT_EQ(size.width, c.width) << c.scale;
        EXPECT_EQ(size.height, c.height) << c.scale;
    }
}

}  // namespace
}  // namespace Engine::Runtime
