// Cost of loading the driving scene from the game's content: the town, its stops, every route,
// level and trip, the vehicles and the HUD, up to and including its first frame (the stored
// level set up and the bus placed). The content is loaded and checked once, outside the loop;
// the second benchmark measures that check.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/kit/data/game_data_loader.h"
#include "scenes/game_scenes.h"

namespace {

void BM_DaySceneLoad(benchmark::State& state) {
    Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
    const auto data = std::make_shared<const Zelqor::Scenes::GameData>(
        Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder()));
    size_t objects = 0;
    for (auto _ : state) {
        auto world = std::make_unique<Engine::World>();
        Zelqor::Scenes::RegisterGameScenes(*world, data);
        world->Scenes().LoadSceneNow(Zelqor::Scenes::kDayScene);
        world->Step(0.02f);
        objects = world->LiveRoots().size();
        benchmark::DoNotOptimize(objects);
        // Tearing the world down is not part of loading.
        state.PauseTiming();
        world.reset();
        Engine::Vehicle::PlayerVehicle::Set(nullptr);
        state.ResumeTiming();
    }
    state.counters["root_objects"] = static_cast<double>(objects);
}

void BM_ContentLoadAndCheck(benchmark::State& state) {
    for (auto _ : state) {
        auto data = Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder());
        benchmark::DoNotOptimize(data.levels.size());
    }
}

}  // namespace

BENCHMARK(BM_DaySceneLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ContentLoadAndCheck)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
