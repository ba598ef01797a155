// Draws a frame scene: for each view in order, the sun's shadow map, then the opaque meshes
// instanced by shape, then the see-through ones from back to front, lit by the sun and the sky
// and faded into the fog.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <vector>

#include "runtime/gl/gpu_meshes.h"
#include "runtime/gl/pass_clock.h"
#include "runtime/gl/render_targets.h"
#include "runtime/gl/shader.h"
#include "runtime/render/frame_scene.h"
#include "runtime/render/quality.h"
#include "runtime/render/view_math.h"
#include "runtime/window.h"

namespace Engine::Runtime {

struct SceneDrawCounts {
    int views = 0;
    int drawnItems = 0;
    int culledItems = 0;
    int shadowCasters = 0;
    int drawCalls = 0;
};

class SceneRenderer {
  public:
    SceneRenderer() = default;
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool Create(bool gles, std::string& error);
    void SetQuality(const QualitySettings& quality);
    // Charged with the shadow, opaque and transparent passes of every view.
    void SetPassClock(PassClock* clock) { clock_ = clock; }
    const QualitySettings& Quality() const { return quality_; }
    // Samples a pixel of the window's 3D picture is made of in the last frame: fewer than the
    // quality asks where the driver has fewer or refuses them.
    int SamplesInUse() const { return antialias_.framebuffer ? antialias_.samples : 1; }
    // Draws every view; views with no target go to the window's framebuffer.
    void Draw(const FrameScene& scene, PixelSize window, RenderTargets& targets);
    const SceneDrawCounts& LastCounts() const { return counts_; }

  private:
    void DrawView(const FrameScene& scene, const View& view, PixelSize window,
                  RenderTargets& targets);
    void DrawShadowMap(const FrameScene& scene, const ShadowBox& box);
    void EnsureShadowMap();
    // In the shadow pass planes are drawn with both faces and closed meshes with their fronts.
    void DrawBatches(bool cullClosedMeshesOnly);
    void Mark(FramePass pass);
    // The multisampled picture the window's views draw into, when the quality asks for one.
    void EnsureAntialiasTarget(PixelSize window);
    GLuint WindowFramebuffer() const { return antialias_.framebuffer; }

    ShaderProgram lit_;
    ShaderProgram shadow_;
    GpuMeshes meshes_;
    QualitySettings quality_;
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_ = 0;
    struct AntialiasTarget {
        GLuint framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    } antialias_;
    bool antialiasRefused_ = false;
    bool drawsOnTheCpu_ = false;
    bool antialiasSkipNoted_ = false;
    SceneDrawCounts counts_;
    PassClock* clock_ = nullptr;
    // Reused between frames to spare allocations.
    std::map<MeshKey, std::vector<InstanceData>> batches_;
    std::vector<const DrawItem*> opaque_;
    std::vector<const DrawItem*> transparent_;
};

}  // namespace Engine::Runtime
