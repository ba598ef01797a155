// What the UI costs per frame and per pointer event on a HUD-sized scene: collecting the drawing
// order (the renderer does it once a frame), finding the top-most graphic under a point (every
// pointer event does it), and laying a whole canvas out again after a change of resolution.
// Each is reported per graphic in the scene, next to the same count of bare virtual calls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/ui.h"

namespace {

namespace UI = Engine::UI;

// canvases x panels x 4 images: a panel with a background, an icon, a gauge and a label.
void Populate(Engine::World& world, int graphics) {
    const int canvases = 4;
    const int panels = graphics / (canvases * 4);
    world.Build([&] {
        for (int c = 0; c < canvases; ++c) {
            Engine::SceneObject& root = UI::CreateUIObject(world, "canvas", nullptr);
            root.AddComponent<UI::Canvas>().sortingOrder = c;
            for (int p = 0; p < panels; ++p) {
                const Engine::Vec2 at{static_cast<float>(p % 10) * 120 - 600,
                                      static_cast<float>(p / 10) * 60 - 300};
                Engine::SceneObject& panel =
                    UI::CreateUIObject(world, "panel", &root, {110, 50}, at);
                panel.AddComponent<UI::Image>();
                UI::CreateUIObject(world, "icon", &panel, {20, 20}).AddComponent<UI::Image>();
                auto& gauge = UI::CreateUIObject(world, "gauge", &panel, {60, 8});
                gauge.AddComponent<UI::Image>().type = UI::ImageType::Filled;
                auto& label = UI::CreateUIObject(world, "label", &panel, {80, 20});
                label.AddComponent<UI::Text>().text = "label";
            }
        }
    });
    world.Step(0.02f);
}

void PerGraphic(benchmark::State& state) {
    state.counters["ns_per_graphic"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * state.range(0),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void CollectLayers(benchmark::State& state) {
    Engine::World world;
    Populate(world, static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(UI::CollectCanvasLayers(world));
    PerGraphic(state);
}

void RaycastTopMost(benchmark::State& state) {
    Engine::World world;
    Populate(world, static_cast<int>(state.range(0)));
    UI::EventSystem& events = UI::EventSystem::Of(world);
    for (auto _ : state)
        benchmark::DoNotOptimize(events.Raycast({700, 400}));
    PerGraphic(state);
}

void ResizeScreen(benchmark::State& state) {
    Engine::World world;
    Populate(world, static_cast<int>(state.range(0)));
    const std::vector<UI::Canvas*> canvases = world.FindAllOfType<UI::Canvas>();
    bool big = false;
    for (auto _ : state) {
        big = !big;
        world.App().SetResolution(big ? Engine::Resolution{2560, 1440} : Engine::Resolution{});
        for (UI::Canvas* canvas : canvases)
            canvas->UpdateLayout();
    }
    PerGraphic(state);
}

struct Virtual {
    virtual ~Virtual() = default;
    virtual bool Hit(float x) const = 0;
};
struct Box : Virtual {
    float min = 0, max = 1;
    bool Hit(float x) const override { return x >= min && x < max; }
};

void BareVirtualCalls(benchmark::State& state) {
    std::vector<std::unique_ptr<Virtual>> boxes;
    for (int i = 0; i < state.range(0); ++i)
        boxes.push_back(std::make_unique<Box>());
    for (auto _ : state) {
        int hits = 0;
        for (const auto& b : boxes)
            hits += b->Hit(0.5f);
        benchmark::DoNotOptimize(hits);
    }
    PerGraphic(state);
}

}  // namespace

BENCHMARK(CollectLayers)->Arg(160)->Arg(640);
BENCHMARK(RaycastTopMost)->Arg(160)->Arg(640);
BENCHMARK(ResizeScreen)->Arg(160)->Arg(640);
BENCHMARK(BareVirtualCalls)->Arg(160)->Arg(640);
BENCHMARK_MAIN();
