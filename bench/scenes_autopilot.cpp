// How fast the autopilot plays level 1 headless through the real scene and physics: simulated
// seconds per wall-clock second (aim: at least 100), from the scene's first frame to the
// level's finish panel.
#include <benchmark/benchmark.h>

#include <memory>

#include "autopilot/autopilot_report.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/data/game_data_loader.h"

namespace {

constexpr float kFrame = 0.02f;

void BM_AutopilotLevelOne(benchmark::State& state) {
    // Loaded once, before the loop, so reading the content is not in the measured time; each run's
    // world shares it.
    const auto data = std::make_shared<const Zelqor::Scenes::GameData>(
        Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder()));
    double simulated = 0;
    // Stays false once any run reports an outcome other than Finished.
    bool finished = true;
    for (auto _ : state) {
        state.PauseTiming();
        // Set anew for each run, so that progress saved in one does not change the next.
        Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
        auto world = std::make_unique<Engine::World>();
        Zelqor::Scenes::SceneOptions options;
        options.autopilot = true;
        options.autopilotTrips = 1;
        options.autopilotReport = [&](const Zelqor::Autopilot::AutopilotReport& r) {
            finished =
                finished && r.outcome == Zelqor::Autopilot::AutopilotReport::Outcome::Finished;
        };
        Zelqor::Scenes::RegisterGameScenes(*world, data, options);
        world->Scenes().LoadSceneNow(Zelqor::Scenes::kDayScene);
        // The scene is loaded by now, so only the stepping below is timed.
        state.ResumeTiming();
        int frames = 0;
        // Ends when the game asks to quit, or at 30000 frames: 30000 x 0.02 = 600 simulated
        // seconds.
        for (; frames < 30000 && !world->App().QuitRequested(); ++frames)
            world->Step(kFrame);
        simulated += frames * kFrame;
        state.PauseTiming();
        world.reset();
        // The player vehicle is set globally and outlasts the world, so it is cleared before the
        // next run.
        Engine::Vehicle::PlayerVehicle::Set(nullptr);
        state.ResumeTiming();
    }
    // kIsRate divides the sum by the measured time: 600 simulated seconds in 5 come out as 120.
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(simulated, benchmark::Counter::kIsRate);
    if (!finished)
        state.SkipWithError("the autopilot did not finish level 1");
}

}  // namespace

// UseRealTime makes that divisor wall-clock time instead of CPU time.
BENCHMARK(BM_AutopilotLevelOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
