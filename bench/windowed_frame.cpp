// Cost of one frame of the windowed game at 1280x720 in the driving scene while the autopilot
// drives level 1, at each quality level: frames per second, and the milliseconds of a frame
// split into gameplay (the behaviours and the rest of the world's step), physics and rendering
// (gathering the scene and the interface and issuing the GL work, which llvmpipe runs on the
// CPU). Runs on the display it finds (Xvfb in CI) or, with none, on SDL's offscreen GL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>

#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "runtime/session.h"
#include "runtime/settings.h"
#include "scenes/kit/data/game_data_loader.h"
#include "scenes/game_scenes.h"

namespace {

using Engine::Runtime::Settings;

// The time spent in the modules between a pair of these, at each physics step.
struct PhysicsClock {
    double started = 0;
    double total = 0;
    static double Now() {
        return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }
};

class PhysicsStart : public Engine::Module {
  public:
    explicit PhysicsStart(PhysicsClock& clock) : clock_(clock) {}
    void PhysicsStep(float) override { clock_.started = PhysicsClock::Now(); }

  private:
    PhysicsClock& clock_;
};

class PhysicsEnd : public Engine::Module {
  public:
    explicit PhysicsEnd(PhysicsClock& clock) : clock_(clock) {}
    void PhysicsStep(float) override { clock_.total += PhysicsClock::Now() - clock_.started; }

  private:
    PhysicsClock& clock_;
};

void WindowedFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display)
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto previous = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
    Engine::Prefs::SetInt(Settings::kQualityLevel, static_cast<int>(state.range(0)));
    Engine::Prefs::SetInt(Settings::kVsync, 0);
    Engine::Prefs::SetInt(Settings::kFrameCap, 0);

    Engine::World world;
    PhysicsClock physics;
    world.AddModule<PhysicsStart>(physics);
    Zelqor::Scenes::SceneOptions scenes;
    scenes.autopilot = true;
    scenes.autopilotTrips = 100;
    Zelqor::Scenes::RegisterGameScenes(
        world,
        std::make_shared<const Zelqor::Scenes::GameData>(
            Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder())),
        scenes);
    Engine::Runtime::WindowOptions options;
    options.useUserPreferences = false;
    options.scene = Zelqor::Scenes::kDayScene;
    Engine::Runtime::WindowedSession session(world, options);
    if (!session.Open()) {
        state.SkipWithError("no window could be opened");
        Engine::Prefs::Use(previous);
        return;
    }
    world.AddModule<PhysicsEnd>(physics);
    // Drive on: the view changes as it would in play.
    world.Input().SetKey(Engine::Key::W, true);
    for (int i = 0; i < 30; ++i)
        session.Frame(1 / 60.0);

    double stepMs = 0, renderMs = 0, frameMs = 0;
    physics.total = 0;
    for (auto _ : state) {
        session.Frame(1 / 60.0);
        const auto& s = session.LastSample();
        stepMs += s.stepMs;
        renderMs += s.renderMs;
        frameMs += s.frameMs;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["fps"] = n * 1000.0 / frameMs;
    state.counters["gameplay_ms"] = (stepMs - physics.total) / n;
    state.counters["physics_ms"] = physics.total / n;
    state.counters["render_ms"] = renderMs / n;
    state.SetLabel("quality " + std::to_string(state.range(0)));
    Engine::Vehicle::PlayerVehicle::Set(nullptr);
    Engine::Prefs::Use(previous);
}

BENCHMARK(WindowedFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Iterations(200)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
