// Draws a frame scene: for each view in order, the sun's shadow map, then the opaque meshes
// instanced by shape, the sky behind them, then the see-through ones from back to front, lit by
// the sun and the sky and faded into the fog.
#pragma once

#include <epoxy/gl.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/gl/gpu_meshes.h"
#include "runtime/gl/pass_clock.h"
#include "runtime/gl/render_targets.h"
#include "runtime/gl/shader.h"
#include "runtime/gl/window_picture.h"
#include "runtime/render/dynamic_scale.h"
#include "runtime/render/frame_scene.h"
#include "runtime/render/kept_shadow_plan.h"
#include "runtime/render/quality.h"
#include "runtime/render/still_casters.h"
#include "runtime/render/tile_mask.h"
#include "runtime/render/view_math.h"
#include "runtime/window.h"

namespace Engine::Runtime {

struct SceneDrawCounts {
    int views = 0;
    int drawnItems = 0;
    int culledItems = 0;
    int shadowCasters = 0;
    // Of which drawn into the kept shadow map, and how often that map was drawn anew this frame.
    int stillShadowCasters = 0;
    int shadowMapsRedrawn = 0;
    // Frames whose kept map had casters added or a patch drawn again, without drawing it whole,
    // and of which those where its content moved along with the shadow box.
    int shadowMapsPatched = 0;
    int shadowMapsMoved = 0;
    // Copies from the kept map into the frame's (one when whole).
    int shadowMapCopies = 0;
    int drawCalls = 0;
    int meshesUploaded = 0;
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
    // quality asks where the driver has fewer or refuses them, or where the picture is scaled.
    int SamplesInUse() const { return picture_.Samples(); }
    // The size the window's 3D view was drawn at in the last frame.
    PixelSize PictureSize() const { return pictureSize_; }
    // The share of the window the 3D view is drawn at: the quality's render scale, or where the
    // quality lets it shrink, what the last frames' times chose.
    float RenderScaleInUse() const;
    // A frame's working time and the time the frame cap allows it (0: no cap), in milliseconds,
    // for the render scale that holds the cap.
    void FrameTook(double frameMs, double budgetMs);
    // Off, the 3D view stays at the quality's render scale (benchmarks compare like with like).
    void SetDynamicScale(bool on);
    // Whether the light is worked out per vertex: what the quality asks, where the driver builds
    // that program.
    bool LightsPerVertex() const { return quality_.lightPerVertex && !litPerVertexFailed_; }
    // Draws every view; views with no target go to the window's framebuffer, or into the picture
    // drawn apart from it, which CopyPictureToWindow then puts in the window.
    void DrawViews(const FrameScene& scene, PixelSize window, RenderTargets& targets);
    void CopyPictureToWindow(PixelSize window);
    const SceneDrawCounts& LastCounts() const { return counts_; }

  private:
    void DrawView(const FrameScene& scene, const View& view, RenderTargets& targets);
    void DrawShadowMap(const FrameScene& scene, const ShadowBox& box);
    void EnsureShadowMap();
    using Batches = std::map<MeshKey, std::vector<InstanceData>>;
    // In the shadow pass planes are drawn with both faces and closed meshes with their fronts.
    void DrawBatches(const Batches& batches, bool cullClosedMeshesOnly);
    void DeleteKeptShadowMap();
    // Brings the still casters' map up to date with this frame's still casters; true when it was
    // drawn whole.
    bool UpdateKeptShadowMap();
    // Starts the frame's shadow map from the kept one: whole, or only where it is stale.
    void CopyKeptShadowMap(bool whole);
    // Moves the kept map's content along with a shadow box that moved across.
    void MoveKeptShadowMap(TexelShift shift);
    // Behind what the opaque pass drew, where the view clears to the sky.
    void DrawSky(const FrameScene& scene, const ViewMatrices& matrices, Vec3 eye);
    void Mark(FramePass pass);
    // The picture the window's views draw into, when the quality asks for smooth edges or a
    // render scale.
    void PreparePicture(const FrameScene& scene, PixelSize window);

    // The lit program the quality asks for: light per pixel, or per vertex at the lowest level.
    const ShaderProgram& LitProgram();
    ShaderProgram lit_;
    ShaderProgram litPerVertex_;
    bool gles_ = false;
    bool litPerVertexFailed_ = false;
    ShaderProgram shadow_;
    ShaderProgram sky_;
    // The sky's triangle makes its corners from the vertex number and needs no buffers.
    GLuint skyVertexArray_ = 0;
    GpuMeshes meshes_;
    QualitySettings quality_;
    GLuint shadowFramebuffer_ = 0;
    GLuint shadowTexture_ = 0;
    int shadowSize_ = 0;
    WindowPicture picture_;
    PixelSize pictureSize_{};
    DynamicScale dynamicScale_;
    bool dynamicScaleOn_ = true;
    bool pictureRefused_ = false;
    bool drawsOnTheCpu_ = false;
    bool antialiasSkipNoted_ = false;
    SceneDrawCounts counts_;
    PassClock* clock_ = nullptr;
    // The still casters' part of the sun's view, kept while the sun stays: patched where they
    // change and moved along when the shadow box moves across. Each frame's shadow map starts as
    // a copy of it.
    struct KeptShadowMap {
        GLuint framebuffer = 0, depth = 0;
    } kept_;
    StillCasters stillCasters_;
    KeptShadowPlan keptPlan_;
    // The box the kept map was drawn for.
    std::optional<ShadowBox> keptBox_;
    // Where the frame's map differs from the kept one: what moving casters drew over it last
    // frame (and, being drawn, this frame), and where the kept map changed since.
    TileMask frameMapStale_, movedOver_;
    bool frameMapHoldsKept_ = false;
    struct StillCaster {
        MeshKey mesh;
        InstanceData instance;
    };
    std::vector<StillCaster> still_;
    // Reused between frames to spare allocations.
    Batches batches_;
    Batches stillBatches_;
    std::vector<const Batches::value_type*> drawOrder_;
    struct Ordered {
        float distance;
        const DrawItem* item;
    };
    std::vector<Ordered> opaque_;
    std::vector<const DrawItem*> transparent_;
    std::vector<InstanceData> run_;
};

}  // namespace Engine::Runtime
