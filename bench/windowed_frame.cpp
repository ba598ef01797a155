// Cost of a frame of the windowed game at 1280x720 in the driving scene while the autopilot
// drives, at each quality level (the lowest also without traffic): the median and 99th percentile
// frame time, the CPU time of the whole process per frame (a software renderer's threads included),
// where a frame goes pass by pass (game, gather, shadow, opaque, transparent, interface, present;
// wall and CPU milliseconds, each pass waited for before the next, and each pass's 99th percentile
// wall time, which tells where the slow frames lose theirs), what the interface adds to a frame
// (frames with and without it taken in turns, so that the machine's swings fall on both alike and
// no pass is waited for), the share of frames that had to draw the still casters' shadow map anew
// or patch it, and beside them the frame that only clears and swaps the same window. The 3D view
// stays at the quality's render scale for all of these, so that runs compare like with like; where
// the quality lets the scale shrink to hold the frame cap, a last phase lets it and reports the
// scale it settled on and the frame there. Also the time from start to the first frame of the title
// on screen.
//
// --trace FILE writes every measured frame as a line of comma-separated values (phase, frame
// number, frame and CPU time, the world step, the draw counts, and in the pass-timed phase each
// pass's wall time; the frames with and without the interface are the phases "shown" and
// "hidden"), for finding where and how often the slow frames come.
//
// --cores N runs on the first N processors this process may use, with Mesa's software renderer
// told to use as many threads (LP_NUM_THREADS, unless already set): the low-end machine that
// matters is about 2 cores. Runs on the display it finds (Xvfb) or, with none, on SDL's offscreen
// GL.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "runtime/frame_stats.h"
#include "runtime/gl/scene_renderer.h"
#include "runtime/render/quality.h"
#include "runtime/session.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/data/game_data_loader.h"

namespace {

using Engine::Runtime::FramePass;
using Engine::Runtime::Percentile;

constexpr int kWarmUpFrames = 60;
constexpr int kTimedPassFrames = 90;
// Half of them with the interface, half without.
constexpr int kInterfaceFrames = 240;
constexpr int kClearFrames = 90;
constexpr int kSettleFrames = 240;
constexpr int kSettledFrames = 120;

constexpr const char* kPassNames[] = {"game",        "gather",    "shadow", "opaque",
                                      "transparent", "interface", "present"};

double Milliseconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Where --trace writes; none without it.
std::FILE* traceFile = nullptr;

void TraceHeader(const std::string& label) {
    if (!traceFile)
        return;
    std::fprintf(traceFile,
                 "# "
                 "%s\nphase,frame,frame_ms,cpu_ms,step_ms,render_ms,kept_redrawn,kept_patched,kept_"
                 "moved,kept_copies,"
                 "shadow_casters,still_casters,drawn_items,draw_calls,meshes_uploaded",
                 label.c_str());
    for (const char* pass : kPassNames)
        std::fprintf(traceFile, ",%s_ms", pass);
    std::fprintf(traceFile, "\n");
}

void TraceFrame(const char* phase, int frame, double cpuMs,
                const Engine::Runtime::WindowedSession& session, bool passesTimed) {
    if (!traceFile)
        return;
    const Engine::Runtime::FrameSample& s = session.LastSample();
    const Engine::Runtime::SceneDrawCounts& c = session.LastCounts();
    std::fprintf(traceFile, "%s,%d,%.3f,%.3f,%.3f,%.3f,%d,%d,%d,%d,%d,%d,%d,%d,%d", phase, frame,
                 s.frameMs, cpuMs, s.stepMs, s.renderMs, c.shadowMapsRedrawn, c.shadowMapsPatched,
                 c.shadowMapsMoved, c.shadowMapCopies, c.shadowCasters, c.stillShadowCasters,
                 c.drawnItems, c.drawCalls, c.meshesUploaded);
    for (double wall : session.LastPasses().wallMs) {
        if (passesTimed) {
            std::fprintf(traceFile, ",%.3f", wall);
        } else {
            std::fprintf(traceFile, ",");
        }
    }
    std::fprintf(traceFile, "\n");
}

void UseDisplay() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
}

// The game as a player starts it, with its settings in a store of the benchmark's own.
struct Game {
    explicit Game(int quality, const std::string& scene, int traffic = 2) {
        previous = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
        Engine::Prefs::SetInt(Engine::PlainKeys::kQualityLevel.name, quality);
        Engine::PlainKeys::kTraffic.Set(traffic);
        Engine::Prefs::SetInt(Engine::PlainKeys::kVsync.name, 0);
        // The game's own cap, which the dynamic render scale holds; the benchmark's frames do
        // not wait for it.
        Engine::Prefs::SetInt(Engine::PlainKeys::kFrameCap.name, 60);
        Zelqor::Scenes::SceneOptions scenes;
        scenes.autopilot = true;
        scenes.autopilotTrips = 100;
        Zelqor::Scenes::RegisterGameScenes(
            world,
            std::make_shared<const Zelqor::Scenes::GameData>(
                Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder())),
            scenes);
        options.useUserPreferences = false;
        options.scene = scene;
        session = std::make_unique<Engine::Runtime::WindowedSession>(world, options);
    }
    ~Game() {
        session.reset();
        Engine::Vehicle::PlayerVehicle::Set(nullptr);
        Engine::Prefs::Use(previous);
    }

    std::shared_ptr<Engine::PreferenceStore> previous;
    Engine::World world;
    Engine::Runtime::WindowOptions options;
    std::unique_ptr<Engine::Runtime::WindowedSession> session;
};

// The median frame with the interface less the median frame without it, on the clock and in CPU
// time: what the interface costs where it shares its draws with the 3D picture's copy into the
// window, which the pass-timed phase keeps apart.
void InterfaceAdded(Engine::Runtime::WindowedSession& session, benchmark::State& state) {
    std::vector<double> wall[2], cpu[2];
    for (int i = 0; i < kInterfaceFrames; ++i) {
        const bool shown = i % 2 == 0;
        session.SetInterfaceShown(shown);
        const double cpuStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        session.Frame(1 / 60.0);
        cpu[shown].push_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
        wall[shown].push_back(session.LastSample().frameMs);
        TraceFrame(shown ? "shown" : "hidden", i / 2 + 1, cpu[shown].back(), session, false);
    }
    session.SetInterfaceShown(true);
    state.counters["interface_added_ms"] = Percentile(wall[1], 50) - Percentile(wall[0], 50);
    state.counters["interface_added_cpu"] = Percentile(cpu[1], 50) - Percentile(cpu[0], 50);
}

void WindowedFrame(benchmark::State& state) {
    UseDisplay();
    const int quality = static_cast<int>(state.range(0));
    const int traffic = static_cast<int>(state.range(1));
    Game game(quality, Zelqor::Scenes::kDayScene, traffic);
    Engine::Runtime::WindowedSession& session = *game.session;
    if (!session.Open()) {
        state.SkipWithError("no window could be opened");
        return;
    }
    session.SetDynamicRenderScale(false);
    for (int i = 0; i < kWarmUpFrames; ++i)
        session.Frame(1 / 60.0);

    static const char* kTraffic[] = {"off", "light", "normal", "busy"};
    const std::string label =
        "quality " + std::to_string(quality) + ", traffic " + kTraffic[traffic];
    TraceHeader(label);
    std::vector<double> frames, cpu;
    int shadowRedraws = 0, shadowPatches = 0, shadowMoves = 0;
    for (auto _ : state) {
        const double cpuStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        session.Frame(1 / 60.0);
        cpu.push_back(Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart);
        frames.push_back(session.LastSample().frameMs);
        shadowRedraws += session.LastCounts().shadowMapsRedrawn;
        shadowPatches += session.LastCounts().shadowMapsPatched;
        shadowMoves += session.LastCounts().shadowMapsMoved;
        TraceFrame("frame", static_cast<int>(frames.size()), cpu.back(), session, false);
    }
    std::vector<std::vector<double>> wall(std::size(kPassNames)), passCpu(std::size(kPassNames));
    session.SetPassTiming(true);
    for (int i = 0; i < kTimedPassFrames; ++i) {
        const double cpuStart = Milliseconds(CLOCK_PROCESS_CPUTIME_ID);
        session.Frame(1 / 60.0);
        TraceFrame("passes", i + 1, Milliseconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart, session,
                   true);
        const Engine::Runtime::PassTimes& t = session.LastPasses();
        for (size_t p = 0; p < std::size(kPassNames); ++p) {
            wall[p].push_back(t.wallMs[p]);
            passCpu[p].push_back(t.cpuMs[p]);
        }
    }
    session.SetPassTiming(false);
    InterfaceAdded(session, state);
    std::vector<double> clear;
    for (int i = 0; i < kClearFrames; ++i) {
        const double start = Milliseconds(CLOCK_MONOTONIC);
        session.ClearAndSwap();
        clear.push_back(Milliseconds(CLOCK_MONOTONIC) - start);
        if (traceFile)
            std::fprintf(traceFile, "clear,%d,%.3f\n", i + 1, clear.back());
    }

    if (Engine::Runtime::QualityFor(quality).lowestRenderScale > 0) {
        session.SetDynamicRenderScale(true);
        for (int i = 0; i < kSettleFrames; ++i)
            session.Frame(1 / 60.0);
        std::vector<double> settled;
        for (int i = 0; i < kSettledFrames; ++i) {
            session.Frame(1 / 60.0);
            settled.push_back(session.LastSample().frameMs);
        }
        state.counters["dynamic_scale"] = session.RenderScaleInUse();
        state.counters["dynamic_frame_ms"] = Percentile(settled, 50);
    }

    const double median = Percentile(frames, 50);
    state.counters["frame_ms"] = median;
    state.counters["p99_ms"] = Percentile(frames, 99);
    state.counters["p99/med"] = median > 0 ? Percentile(frames, 99) / median : 0;
    state.counters["cpu_ms"] = Percentile(cpu, 50);
    // The spread of the CPU time the frames took: a frame the machine kept waiting (other
    // programs on its cores) is slow on the clock but not here.
    state.counters["cpu_p99/med"] =
        Percentile(cpu, 50) > 0 ? Percentile(cpu, 99) / Percentile(cpu, 50) : 0;
    state.counters["clear_swap_ms"] = Percentile(clear, 50);
    // The same window's least frame: how much of the spread is the machine's, not the game's.
    state.counters["clear_p99/med"] =
        Percentile(clear, 50) > 0 ? Percentile(clear, 99) / Percentile(clear, 50) : 0;
    // How often the still casters' shadow map had to be drawn anew, per frame.
    state.counters["kept_redraws"] =
        static_cast<double>(shadowRedraws) / static_cast<double>(frames.size());
    // How often it was only patched where still casters joined or left or, as the shadow box
    // moved across, where the map came into view; and how often it moved with the box.
    state.counters["kept_patches"] =
        static_cast<double>(shadowPatches) / static_cast<double>(frames.size());
    state.counters["kept_moves"] =
        static_cast<double>(shadowMoves) / static_cast<double>(frames.size());
    for (size_t p = 0; p < std::size(kPassNames); ++p) {
        state.counters[std::string(kPassNames[p]) + "_ms"] = Percentile(wall[p], 50);
        state.counters[std::string(kPassNames[p]) + "_cpu"] = Percentile(passCpu[p], 50);
        // Which pass the slow frames' time goes to.
        state.counters[std::string(kPassNames[p]) + "_p99"] = Percentile(wall[p], 99);
    }
    state.SetLabel(label);
}

// Quality, and the traffic (0 off to 3 busy): the lowest quality with and without traffic side
// by side, and every quality at the game's default traffic.
BENCHMARK(WindowedFrame)
    ->Args({0, 0})
    ->Args({0, 2})
    ->Args({1, 2})
    ->Args({2, 2})
    ->Iterations(240)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// From nothing to the title's first frame swapped onto the screen: the game's data read, the
// window and its context made, the shaders built and the title scene loaded and drawn.
void StartToFirstTitleFrame(benchmark::State& state) {
    UseDisplay();
    std::vector<double> times;
    for (auto _ : state) {
        const double start = Milliseconds(CLOCK_MONOTONIC);
        Game game(2, Zelqor::Scenes::kTitleScene);
        if (!game.session->Open()) {
            state.SkipWithError("no window could be opened");
            return;
        }
        game.session->Frame(1 / 60.0);
        times.push_back(Milliseconds(CLOCK_MONOTONIC) - start);
    }
    state.counters["median_ms"] = Percentile(times, 50);
}

BENCHMARK(StartToFirstTitleFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps the first count of the processors this process may use.
bool UseCores(int count) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return false;
    cpu_set_t chosen;
    CPU_ZERO(&chosen);
    int kept = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && kept < count; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &chosen);
            ++kept;
        }
    }
    return kept == count && sched_setaffinity(0, sizeof chosen, &chosen) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    int cores = 0;
    const char* trace = nullptr;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--cores=", 8) == 0) {
            cores = std::atoi(argv[i] + 8);
        } else if (std::strcmp(argv[i], "--cores") == 0 && i + 1 < argc) {
            cores = std::atoi(argv[++i]);
        } else if (std::strncmp(argv[i], "--trace=", 8) == 0) {
            trace = argv[i] + 8;
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (cores > 0) {
        // Before any GL: the renderer sizes its thread pool when the first context is made.
        if (!UseCores(cores)) {
            std::fprintf(stderr, "cannot run on %d cores\n", cores);
            return 2;
        }
        setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
    }
    if (trace) {
        traceFile = std::fopen(trace, "w");
        if (!traceFile) {
            std::fprintf(stderr, "cannot write %s\n", trace);
            return 2;
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::AddCustomContext("cores", cores > 0 ? std::to_string(cores) : "all");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (traceFile)
        std::fclose(traceFile);
    return 0;
}
