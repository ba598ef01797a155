#include "platform/ui/draw_order.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {
namespace {

// Every graphic at and below object (active in the hierarchy) that belongs to layer: stops at
// disabled canvases (they hide what is under them) and at canvases drawn as units of their own.
// Runs every frame for the renderer, so it walks the tree without building lists.
void CollectGraphics(const SceneObject& object, const Canvas& layer, std::vector<Graphic*>& out) {
    for (const auto& component : object.Components()) {
        if (!component->IsAlive())
            continue;
        if (auto* canvas = dynamic_cast<Canvas*>(component.get()); canvas && canvas != &layer) {
            if (!canvas->Enabled() || canvas->IsSortingRoot())
                return;
        }
    }
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && graphic->IsAlive() && graphic->IsActiveAndEnabled()) {
            out.push_back(graphic);
        }
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        const SceneObject& child = object.Child(i);
        if (child.ActiveSelf() && child.IsAlive())
            CollectGraphics(child, layer, out);
    }
}

// Whether the canvas is shown: enabled, and no disabled canvas above it.
bool Shown(const Canvas& canvas) {
    for (const SceneObject* o = &canvas.Object(); o; o = o->Parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>(); c && !c->IsActiveAndEnabled())
            return false;
    }
    return true;
}

}  // namespace

std::vector<CanvasLayer> CollectCanvasLayers(World& world) {
    std::vector<CanvasLayer> layers;
    for (Canvas* canvas : world.FindKept<Canvas>()) {
        if (!canvas->IsSortingRoot() || !Shown(*canvas))
            continue;
        canvas->UpdateLayout();
        CanvasLayer layer{canvas, {}};
        if (canvas->Object().ActiveInHierarchy()) {
            CollectGraphics(canvas->Object(), *canvas, layer.graphics);
        }
        layers.push_back(std::move(layer));
    }
    // World-space canvases under the overlay ones; then by sorting order, ties in hierarchy order.
    std::stable_sort(layers.begin(), layers.end(), [](const CanvasLayer& a, const CanvasLayer& b) {
        const bool aOverlay = a.canvas->RootCanvas().renderMode == RenderMode::ScreenSpaceOverlay;
        const bool bOverlay = b.canvas->RootCanvas().renderMode == RenderMode::ScreenSpaceOverlay;
        if (aOverlay != bOverlay)
            return !aOverlay;
        return a.canvas->sortingOrder < b.canvas->sortingOrder;
    });
    return layers;
}

}  // namespace Engine::UI
