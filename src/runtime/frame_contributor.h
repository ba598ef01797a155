// What gathers a frame's content from the world: each contributor adds to the frame scene and
// the UI draw list, in the order the presenter runs them.
#pragma once

#include "platform/core/world.h"
#include "runtime/render/frame_scene.h"
#include "runtime/text/font_cache.h"
#include "runtime/ui/ui_draw_list.h"
#include "runtime/window.h"

namespace Engine::Runtime {

struct FrameContext {
    World& world;
    PixelSize window;
    FrameScene& scene;
    UiDrawList& ui;
    FontCache& fonts;
};

class FrameContributor {
  public:
    virtual ~FrameContributor() = default;
    virtual void Contribute(FrameContext& context) = 0;
};

}  // namespace Engine::Runtime
