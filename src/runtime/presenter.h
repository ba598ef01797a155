// Step 9 of the frame: gathers what the world shows into a frame scene and a UI draw list and
// draws them. The 3D scene is gathered and its views drawn first; the interface's contributors
// (the canvases, the touch controls) run, in the order they were added, while a renderer that
// draws on the CPU works through the views on its own threads.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "runtime/frame_contributor.h"
#include "runtime/gl/render_targets.h"
#include "runtime/gl/scene_renderer.h"
#include "runtime/gl/ui_renderer.h"
#include "runtime/render/frame_scene.h"
#include "runtime/render/target_names.h"
#include "runtime/text/font_cache.h"
#include "runtime/ui/ui_draw_list.h"
#include "runtime/ui/ui_gatherer.h"
#include "runtime/window.h"

namespace Engine::Runtime {

class Presenter {
  public:
    Presenter(Window& window, std::unique_ptr<FontCache> fonts);

    // Makes the GL side, the gatherer of the world's 3D scene and the canvases' contributor.
    bool Create(std::string& error);
    // A contributor to the interface: it runs after the views are drawn, so it adds to the UI
    // draw list only.
    void Add(std::unique_ptr<FrameContributor> contributor);

    // The player's quality setting (the level the game reports is its request, not the
    // player's choice).
    void SetQualityLevel(int level) { qualityLevel_ = level; }
    void SetTextScale(float scale);
    // See UiGatherer::SetBakeAhead.
    void SetBakeAhead(bool on);
    // Gathers and draws one frame into the window's back buffer.
    void Present(World& world);
    // Off, the interface's contributors do not run, so that nothing of it is gathered or drawn.
    void SetInterfaceShown(bool shown) { interfaceShown_ = shown; }
    // The clock the frame's passes are charged to; the presenter charges what came before it to
    // the game.
    void SetPassClock(PassClock* clock);
    double LastRenderMilliseconds() const { return lastRenderMs_; }
    const SceneDrawCounts& LastCounts() const { return scene_.LastCounts(); }
    const QualitySettings& QualityInUse() const { return scene_.Quality(); }
    int SamplesInUse() const { return scene_.SamplesInUse(); }
    PixelSize PictureSize() const { return scene_.PictureSize(); }
    float RenderScaleInUse() const { return scene_.RenderScaleInUse(); }
    // A frame's working time and the time the frame cap allows, for the dynamic render scale.
    void FrameTook(double frameMs, double budgetMs) { scene_.FrameTook(frameMs, budgetMs); }
    void SetDynamicScale(bool on) { scene_.SetDynamicScale(on); }
    bool LightsPerVertex() const { return scene_.LightsPerVertex(); }
    // The interface elements of the last frame, bottom first.
    const std::vector<DrawnElement>& DrawnInterface() const;

  private:
    void Mark(FramePass pass);

    Window& window_;
    std::unique_ptr<FontCache> fonts_;
    SceneRenderer scene_;
    UiRenderer ui_;
    RenderTargets targets_;
    TargetNames targetNames_;
    std::unique_ptr<FrameContributor> sceneGatherer_;
    std::vector<std::unique_ptr<FrameContributor>> contributors_;
    UiGatherer* interface_ = nullptr;
    FrameScene frameScene_;
    UiDrawList drawList_;
    double lastRenderMs_ = 0;
    bool resolutionNoted_ = false;
    PassClock* clock_ = nullptr;
    int qualityLevel_ = 2;
    bool interfaceShown_ = true;
    // The level the renderer was last set to; none before the first frame, so that the stored
    // level is applied once whatever the renderer's defaults already say.
    std::optional<int> appliedLevel_;
};

// The module that calls the presenter at step 9 of every frame. The world keeps its modules for
// its whole life, so the runtime detaches the module before the window (and the GL context) go.
class PresentModule : public Module {
  public:
    explicit PresentModule(Presenter* presenter) : presenter_(presenter) {}
    void Render() override;
    void Detach() { presenter_ = nullptr; }

  private:
    Presenter* presenter_;
};

}  // namespace Engine::Runtime
