// Cost of the uncached route operations on a town-sized scene: every call searches the scene
// again, which is acceptable only because the game calls them while setting a level up. One
// level set-up hides every route and shows one again (which resets its waypoints).
#include <benchmark/benchmark.h>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "routes/waypoint_util.h"

namespace {

using Zelqor::Routes::Waypoint;
using Zelqor::Routes::WaypointsContainer;
using Zelqor::Routes::WaypointUtil;

constexpr int kWaypointsPerRoute = 30;

// Routes of waypoints with their five markers, the dots sharing one material, as in the town.
std::vector<WaypointsContainer*> BuildTown(Engine::World& world, int routes) {
    auto dot = Engine::Material::Create("Dot");
    std::vector<WaypointsContainer*> containers;
    world.Build([&] {
        for (int r = 0; r < routes; ++r) {
            auto& container = world.CreateObject("Route").AddComponent<WaypointsContainer>();
            containers.push_back(&container);
            for (int w = 0; w < kWaypointsPerRoute; ++w) {
                Engine::SceneObject& object = world.CreateObject("Waypoint", &container.Object());
                auto& waypoint = object.AddComponent<Waypoint>();
                waypoint.backward = &world.CreateObject("Backward", &object);
                waypoint.forward = &world.CreateObject("Forward", &object);
                waypoint.end = &world.CreateObject("End", &object);
                waypoint.start = &world.CreateObject("Start", &object);
                waypoint.point = &world.CreateObject("Point", &object);
                waypoint.point->AddComponent<Engine::MeshRenderer>().SetSharedMaterial(dot);
            }
        }
    });
    world.Step(0.02f);
    return containers;
}

void LevelRouteSetup(benchmark::State& state) {
    Engine::World world;
    auto containers = BuildTown(world, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        WaypointUtil::ActivateAllWaypointContainersInScene(false);
        containers.back()->Object().SetActive(true);
    }
    state.counters["objects"] = static_cast<double>(state.range(0) * (kWaypointsPerRoute * 6 + 1));
}
BENCHMARK(LevelRouteSetup)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

void GetContainerOfLastRoute(benchmark::State& state) {
    Engine::World world;
    auto containers = BuildTown(world, static_cast<int>(state.range(0)));
    const Waypoint* last = containers.back()->waypoints.back().Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(WaypointUtil::GetContainer(last));
}
BENCHMARK(GetContainerOfLastRoute)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
