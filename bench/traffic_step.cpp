// Cost of the town's traffic at its busiest: one whole step of the driving scene (gameplay,
// traffic and physics) while the autopilot drives level 1 through busy traffic, and beside it the
// traffic's own simulation stepped alone around the bus. Medians of single steps, in ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "platform/prefs/plain_keys.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/game_scenes.h"
#include "scenes/kit/data/game_data_loader.h"
#include "traffic/town_traffic.h"

namespace {

constexpr float kStep = 0.02f;
// Game seconds before timing starts, for the cars to gather round the bus.
constexpr int kWarmUpSteps = 1500;

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

double MillisecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

struct BusyDay {
    BusyDay() {
        Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
        Engine::PlainKeys::kTraffic.Set(static_cast<int>(Zelqor::Traffic::TrafficDensity::Busy));
        Zelqor::Scenes::SceneOptions options;
        options.autopilot = true;
        options.autopilotTrips = 100;
        Zelqor::Scenes::RegisterGameScenes(
            world,
            std::make_shared<const Zelqor::Scenes::GameData>(
                Zelqor::Scenes::LoadGameData(Zelqor::Scenes::DefaultAssetsFolder())),
            options);
        world.Scenes().LoadSceneNow(Zelqor::Scenes::kDayScene);
        for (int i = 0; i < kWarmUpSteps; ++i)
            world.Step(kStep);
        traffic = world.FindOfType<Zelqor::Traffic::TownTraffic>();
    }
    ~BusyDay() { Engine::Vehicle::PlayerVehicle::Set(nullptr); }

    Engine::World world;
    Zelqor::Traffic::TownTraffic* traffic = nullptr;
};

void DaySceneStepInBusyTraffic(benchmark::State& state) {
    BusyDay day;
    std::vector<double> steps;
    for (auto _ : state)
        steps.push_back(MillisecondsOf([&] { day.world.Step(kStep); }));
    state.counters["step_median_ms"] = Median(steps);
    const auto* sim = day.traffic ? day.traffic->Sim() : nullptr;
    state.counters["cars"] =
        sim ? static_cast<double>(std::count(sim->InUse().begin(), sim->InUse().end(), true)) : 0;
}

void TrafficSimulationAloneAtBusy(benchmark::State& state) {
    BusyDay day;
    if (!day.traffic || !day.traffic->Sim()) {
        state.SkipWithError("no traffic in the scene");
        return;
    }
    // A copy of the scene's simulation, stepped where the scene's bus stands.
    Zelqor::Traffic::TrafficSim sim = *day.traffic->Sim();
    const Zelqor::Traffic::BusView bus = Zelqor::Traffic::CurrentBus();
    const Zelqor::Traffic::Viewer viewer = Zelqor::Traffic::CurrentViewer(day.world);
    std::vector<double> steps;
    for (auto _ : state)
        steps.push_back(MillisecondsOf([&] { sim.Step(kStep, bus, viewer); }));
    state.counters["traffic_median_ms"] = Median(steps);
}

}  // namespace

BENCHMARK(DaySceneStepInBusyTraffic)->Iterations(1500)->Unit(benchmark::kMillisecond);
BENCHMARK(TrafficSimulationAloneAtBusy)->Iterations(1500)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
