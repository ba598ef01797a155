// The order in which canvases and their graphics are drawn, bottom first (rules in canvas.h).
// The renderer draws it as it comes; the event system walks it from the top to find what is under
// a pointer. Both call CollectCanvasLayers once per use: it reflects the scene at that moment.
#pragma once

#include <vector>

namespace Engine {
class World;
}

namespace Engine::UI {

class Canvas;
class Graphic;

struct CanvasLayer {
    // The canvas drawn as a unit (a root canvas or one that overrides its sorting).
    Canvas* canvas = nullptr;
    // Its active and enabled graphics in hierarchy order, without those of canvases inside it
    // that are drawn as units of their own.
    std::vector<Graphic*> graphics;
};

// Lays out every overlay canvas against the screen first.
std::vector<CanvasLayer> CollectCanvasLayers(World& world);

}  // namespace Engine::UI
