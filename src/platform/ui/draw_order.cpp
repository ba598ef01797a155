#include "platform/ui/draw_order.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {
namespace {

// Every graphic at and below object that belongs to layer: stops at disabled canvases (they hide
// what is under them) and at canvases drawn as units of their own.
void CollectGraphics(SceneObject& object, const Canvas& layer, std::vector<Graphic*>& out) {
    if (!object.ActiveInHierarchy())
        return;
    if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas != &layer) {
        if (!canvas->Enabled() || canvas->IsSortingRoot())
            return;
    }
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->IsActiveAndEnabled())
            out.push_back(graphic);
    }
    for (SceneObject* child : object.Children())
        CollectGraphics(*child, layer, out);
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
    for (Canvas* canvas : world.FindAllOfType<Canvas>()) {
        if (!canvas->IsSortingRoot() || !Shown(*canvas))
            continue;
        canvas->UpdateLayout();
        CanvasLayer layer{canvas, {}};
        CollectGraphics(canvas->Object(), *canvas, layer.graphics);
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
