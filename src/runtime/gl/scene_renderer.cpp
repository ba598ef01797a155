#include "runtime/gl/scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "runtime/gl/scene_shaders.h"
#include "runtime/render/level_of_detail.h"
#include "runtime/render/still_casters.h"

namespace Engine::Runtime {
namespace {

Vec3 Origin(const Mat4& model) {
    return {model.At(0, 3), model.At(1, 3), model.At(2, 3)};
}

// Flat things lying on the ground (roads, markings, pavements) can only shadow the ground under
// themselves, which nobody sees; leaving them out spares most of the shadow map's fill.
bool CastsShadow(const DrawItem& item) {
    if (!item.castsShadow || item.color.a < 0.99f)
        return false;
    const Mat4& m = item.model;
    const float halfHeight =
        0.5f * (std::fabs(m.At(1, 0)) + std::fabs(m.At(1, 1)) + std::fabs(m.At(1, 2)));
    const bool flat = 2 * halfHeight < 0.3f;
    const bool onGround = m.At(1, 3) - halfHeight < 0.5f;
    return !(flat && onGround);
}

// The texels of a map size texels wide that a caster centred at p (in the sun's box, -1..1) with
// a bounding radius of margin (in the same units) can shadow, with a texel to spare for the
// rasteriser's rounding.
TexelRect Footprint(Vec3 p, float margin, int size) {
    const float half = 0.5f * static_cast<float>(size);
    auto texel = [&](float at) { return (at + 1) * half; };
    auto clamped = [size](float t) {
        return static_cast<int>(std::clamp(t, 0.0f, static_cast<float>(size)));
    };
    return {
        clamped(std::floor(texel(p.x - margin)) - 1), clamped(std::floor(texel(p.y - margin)) - 1),
        clamped(std::ceil(texel(p.x + margin)) + 1), clamped(std::ceil(texel(p.y + margin)) + 1)};
}

// The largest radius of the shape itself: a sphere or cylinder fills only part of its box's
// bounding sphere.
float ShapeRadius(const DrawItem& item) {
    const bool round =
        item.mesh.shape == MeshShape::Sphere || item.mesh.shape == MeshShape::Cylinder;
    return ScaledRadius(item.model, round ? 0.5f : item.boundingRadius);
}

}  // namespace

SceneRenderer::~SceneRenderer() {
    DeleteKeptShadowMap();
    if (shadowFramebuffer_)
        glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_)
        glDeleteTextures(1, &shadowTexture_);
    if (skyVertexArray_)
        glDeleteVertexArrays(1, &skyVertexArray_);
}

bool SceneRenderer::Create(bool gles, std::string& error) {
    const GLubyte* renderer = glGetString(GL_RENDERER);
    drawsOnTheCpu_ = renderer && DrawsOnTheCpu(reinterpret_cast<const char*>(renderer));
    gles_ = gles;
    if (!lit_.Build(SceneShaders::kLitVertex, SceneShaders::kLitFragment, gles, error)) {
        return false;
    }
    if (!shadow_.Build(SceneShaders::kShadowVertex, SceneShaders::kShadowFragment, gles, error)) {
        return false;
    }
    if (!sky_.Build(SceneShaders::kSkyVertex, SceneShaders::kSkyFragment, gles, error)) {
        return false;
    }
    glGenVertexArrays(1, &skyVertexArray_);
    return picture_.Create(gles, error);
}

void SceneRenderer::SetQuality(const QualitySettings& quality) {
    quality_ = quality;
    const float lowest = quality.lowestRenderScale > 0 ? quality.lowestRenderScale : 1.0f;
    dynamicScale_.SetBounds(std::min(lowest, quality.renderScale), quality.renderScale);
}

float SceneRenderer::RenderScaleInUse() const {
    return dynamicScaleOn_ && dynamicScale_.Active() ? dynamicScale_.Scale() : quality_.renderScale;
}

void SceneRenderer::FrameTook(double frameMs, double budgetMs) {
    if (dynamicScaleOn_)
        dynamicScale_.FrameTook(frameMs, budgetMs);
}

void SceneRenderer::SetDynamicScale(bool on) {
    if (on == dynamicScaleOn_)
        return;
    dynamicScaleOn_ = on;
    dynamicScale_.Restart();
}

const ShaderProgram& SceneRenderer::LitProgram() {
    if (!quality_.lightPerVertex || litPerVertexFailed_)
        return lit_;
    // Compiled when a level first asks for it, sparing the start of the game a second program.
    if (!litPerVertex_.Id()) {
        std::string error;
        const std::string define = SceneShaders::kLightPerVertex;
        if (!litPerVertex_.Build(define + SceneShaders::kLitVertex,
                                 define + SceneShaders::kLitFragment, gles_, error)) {
            Log::Warning("Lighting per vertex is not available (" + error +
                         "); lighting per pixel instead");
            litPerVertexFailed_ = true;
            return lit_;
        }
    }
    return litPerVertex_;
}

void SceneRenderer::EnsureShadowMap() {
    if (shadowSize_ == quality_.shadowMapSize && shadowTexture_)
        return;
    if (shadowFramebuffer_)
        glDeleteFramebuffers(1, &shadowFramebuffer_);
    if (shadowTexture_)
        glDeleteTextures(1, &shadowTexture_);
    shadowSize_ = quality_.shadowMapSize;
    glGenTextures(1, &shadowTexture_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0,
                 GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);

    DeleteKeptShadowMap();
    glGenRenderbuffers(1, &kept_.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, kept_.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_);
    glGenFramebuffers(1, &kept_.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, kept_.depth);
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    // A software renderer builds its code for a clear held to a scissor the first time one is
    // asked for (7 ms here). That would fall on the kept map's first patch in play, as the bus
    // pulls away from its first stop; one texel cleared now builds it with the map, which is
    // drawn whole before it is first read.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

void SceneRenderer::DeleteKeptShadowMap() {
    if (kept_.framebuffer)
        glDeleteFramebuffers(1, &kept_.framebuffer);
    if (kept_.depth)
        glDeleteRenderbuffers(1, &kept_.depth);
    kept_ = {};
    keptBox_.reset();
    frameMapHoldsKept_ = false;
    keptPlan_.Forget();
}

void SceneRenderer::PreparePicture(const FrameScene& scene, PixelSize window) {
    const bool drawsIntoWindow = std::any_of(scene.views.begin(), scene.views.end(),
                                             [](const View& v) { return v.targetId == 0; });
    GLint most = 1;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    const int samples =
        std::min(SamplesFor(quality_, drawsOnTheCpu_), static_cast<int>(std::max(1, most)));
    if (drawsOnTheCpu_ && quality_.antialiasSamples > 1 && !antialiasSkipNoted_) {
        Log::Info(
            "Smooth edges are left out on this software renderer: they would multiply the "
            "cost of the 3D picture");
        antialiasSkipNoted_ = true;
    }
    if (drawsIntoWindow && !pictureRefused_) {
        picture_.Prepare(window, samples, RenderScaleInUse());
    } else {
        picture_.Prepare(window, 1, 1);
    }
    pictureSize_ = picture_.Size(window);
}

void SceneRenderer::DrawViews(const FrameScene& scene, PixelSize window, RenderTargets& targets) {
    counts_ = {};
    const int uploadsBefore = meshes_.Uploads();
    meshes_.DropGone();
    PreparePicture(scene, window);
    // What no camera covers shows a dark backdrop rather than last frame's leftovers. A picture
    // drawn apart is copied over the whole window, so then only the picture is cleared: clearing
    // the window too would fill every pixel of it twice on a renderer that draws on the CPU.
    glBindFramebuffer(GL_FRAMEBUFFER, picture_.Framebuffer());
    glViewport(0, 0, pictureSize_.width, pictureSize_.height);
    glClearColor(0.08f, 0.09f, 0.11f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const View& view : scene.views)
        DrawView(scene, view, targets);
    counts_.meshesUploaded = meshes_.Uploads() - uploadsBefore;
}

void SceneRenderer::CopyPictureToWindow(PixelSize window) {
    if (picture_.Framebuffer()) {
        if (!picture_.CopyToWindow(window)) {
            Log::Warning(
                "This display cannot take a 3D picture drawn apart from the window (smooth edges "
                "or a render scale); drawing straight into the window");
            pictureRefused_ = true;
        }
        Mark(FramePass::Opaque);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SceneRenderer::Mark(FramePass pass) {
    if (clock_)
        clock_->Mark(pass);
}

void SceneRenderer::DrawBatches(const Batches& batches, bool cullClosedMeshesOnly) {
    for (const auto& [mesh, batch] : batches) {
        if (batch.empty())
            continue;
        if (cullClosedMeshesOnly) {
            if (mesh.shape == MeshShape::Plane) {
                glDisable(GL_CULL_FACE);
            } else {
                glEnable(GL_CULL_FACE);
            }
        }
        meshes_.Draw(mesh, batch);
        ++counts_.drawCalls;
    }
}

void SceneRenderer::DrawShadowMap(const FrameScene& scene, const ShadowBox& box) {
    EnsureShadowMap();
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    // Slope-scaled offset keeps lit faces from shadowing themselves.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    // The sun sees only the front of a closed mesh, so its back faces are left out as in the main
    // pass; only planes show the sun either face.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    shadow_.Use();
    glUniformMatrix4fv(shadow_.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       box.lightViewProjection.m.data());
    for (auto& [mesh, batch] : batches_)
        batch.clear();
    stillCasters_.NextFrame();
    const std::optional<TexelShift> shift =
        keptBox_ ? ShiftBetween(*keptBox_, box, shadowSize_) : std::nullopt;
    keptPlan_.BeginFrame(shadowSize_, shift);
    const bool moved = shift && *shift != TexelShift{};
    if (moved)
        MoveKeptShadowMap(*shift);
    keptBox_ = box;
    still_.clear();
    // The frame's map holds the kept one with last frame's moving casters drawn over it: only
    // where they were, and where the kept map changes, is it copied again. The kept map's move
    // went through the frame's map, which then holds it but for the strips that came into view.
    frameMapStale_.Clear(shadowSize_);
    std::swap(frameMapStale_, movedOver_);
    if (moved)
        frameMapStale_.Clear(shadowSize_);
    const float texelsPerMetre = static_cast<float>(shadowSize_) / (2 * box.radius);
    for (const DrawItem& item : scene.items) {
        if (!CastsShadow(item))
            continue;
        // In the sun's box, sideways and along the light; the box is orthographic, so a
        // world radius is a fixed share of its half width.
        const float margin = ScaledRadius(item.model, item.boundingRadius) / box.radius;
        const Vec3 p = box.lightViewProjection.TransformPoint(Origin(item.model));
        if (std::fabs(p.x) > 1 + margin || std::fabs(p.y) > 1 + margin ||
            std::fabs(p.z) > 1 + margin) {
            continue;
        }
        const MeshKey mesh = DetailFor(item.mesh, ShapeRadius(item) * texelsPerMetre);
        if (item.geometry)
            meshes_.Prepare(item.geometry);
        const uint64_t key = CasterKey(item);
        if (stillCasters_.SeenStill(key)) {
            keptPlan_.Still(key, Footprint(p, margin, shadowSize_));
            still_.push_back({mesh, MakeInstance(item)});
            ++counts_.stillShadowCasters;
        } else {
            batches_[mesh].push_back(MakeInstance(item));
            movedOver_.Mark(Footprint(p, margin, shadowSize_));
        }
        ++counts_.shadowCasters;
    }
    const bool keptWhole = UpdateKeptShadowMap();
    CopyKeptShadowMap(keptWhole);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    DrawBatches(batches_, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void SceneRenderer::MoveKeptShadowMap(TexelShift shift) {
    // The map cannot be copied onto itself, so its content goes through the frame's map.
    const int n = shadowSize_;
    const int fromX = std::max(shift.x, 0), fromY = std::max(shift.y, 0);
    const int toX = std::max(-shift.x, 0), toY = std::max(-shift.y, 0);
    const int w = n - std::abs(shift.x), h = n - std::abs(shift.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
    glBlitFramebuffer(fromX, fromY, fromX + w, fromY + h, toX, toY, toX + w, toY + h,
                      GL_DEPTH_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, shadowFramebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, kept_.framebuffer);
    glBlitFramebuffer(toX, toY, toX + w, toY + h, toX, toY, toX + w, toY + h, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    ++counts_.shadowMapsMoved;
}

void SceneRenderer::CopyKeptShadowMap(bool whole) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, kept_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFramebuffer_);
    if (whole || !frameMapHoldsKept_) {
        glBlitFramebuffer(0, 0, shadowSize_, shadowSize_, 0, 0, shadowSize_, shadowSize_,
                          GL_DEPTH_BUFFER_BIT, GL_NEAREST);
        frameMapHoldsKept_ = true;
        ++counts_.shadowMapCopies;
        return;
    }
    for (const TexelRect& r : frameMapStale_.Rects()) {
        glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, GL_DEPTH_BUFFER_BIT,
                          GL_NEAREST);
        ++counts_.shadowMapCopies;
    }
}

bool SceneRenderer::UpdateKeptShadowMap() {
    const KeptShadowPlan::Update& update = keptPlan_.Plan();
    if (update.patches.empty())
        return false;
    glBindFramebuffer(GL_FRAMEBUFFER, kept_.framebuffer);
    glEnable(GL_SCISSOR_TEST);
    for (const KeptShadowPlan::Patch& patch : update.patches) {
        if (!patch.clear.Empty()) {
            const TexelRect& c = patch.clear;
            glScissor(c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0);
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        const TexelRect& s = patch.scissor;
        glScissor(s.x0, s.y0, s.x1 - s.x0, s.y1 - s.y0);
        for (auto& [mesh, batch] : stillBatches_)
            batch.clear();
        for (size_t index : patch.draw)
            stillBatches_[still_[index].mesh].push_back(still_[index].instance);
        DrawBatches(stillBatches_, true);
        frameMapStale_.Mark(patch.scissor);
    }
    glDisable(GL_SCISSOR_TEST);
    if (update.whole) {
        ++counts_.shadowMapsRedrawn;
    } else {
        ++counts_.shadowMapsPatched;
    }
    return update.whole;
}

void SceneRenderer::DrawView(const FrameScene& scene, const View& view, RenderTargets& targets) {
    ++counts_.views;
    const int targetWidth = view.targetId ? view.targetWidth : pictureSize_.width;
    const int targetHeight = view.targetId ? view.targetHeight : pictureSize_.height;
    if (targetWidth <= 0 || targetHeight <= 0)
        return;
    const PixelViewport viewport = ViewportFor(view, targetWidth, targetHeight);
    const int vx = viewport.x, vy = viewport.y, vw = viewport.width, vh = viewport.height;
    const float aspect = viewport.Aspect();
    const ViewMatrices matrices = ComputeViewMatrices(
        view, aspect, view.limitDrawDistance ? quality_.drawDistance : view.farPlane);

    const bool shadows = view.shadows && quality_.shadowMapSize > 0;
    ShadowBox box;
    if (shadows) {
        box = FitShadowBox(view, aspect, scene.light.towardsSun, quality_.shadowDistance,
                           quality_.shadowMapSize);
        DrawShadowMap(scene, box);
        Mark(FramePass::Shadow);
    }

    if (view.targetId) {
        targets.Bind(view.targetId, targetWidth, targetHeight);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, picture_.Framebuffer());
    }
    glViewport(vx, vy, vw, vh);
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    const Color sky = view.clearColor;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear(view.clearColorBuffer ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT
                                  : GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Meshes wind clockwise as the camera sees their front (see mesh_data.h and Mat4::View).
    glFrontFace(GL_CW);

    const ShaderProgram& lit = LitProgram();
    lit.Use();
    glUniformMatrix4fv(lit.Uniform("uViewProjection"), 1, GL_FALSE,
                       matrices.viewProjection.m.data());
    glUniformMatrix4fv(lit.Uniform("uLightViewProjection"), 1, GL_FALSE,
                       box.lightViewProjection.m.data());
    glUniform1f(lit.Uniform("uNormalOffset"), shadows ? box.texelSize * 1.5f : 0.0f);
    const Light& light = scene.light;
    glUniform3f(lit.Uniform("uTowardsSun"), light.towardsSun.x, light.towardsSun.y,
                light.towardsSun.z);
    const Vec3 fill = Vec3{-light.towardsSun.x, 0.35f, -light.towardsSun.z}.Normalized();
    glUniform3f(lit.Uniform("uFillDirection"), fill.x, fill.y, fill.z);
    glUniform3f(lit.Uniform("uSunColor"), light.sunColor.r, light.sunColor.g, light.sunColor.b);
    glUniform3f(lit.Uniform("uSkyAmbient"), light.skyAmbient.r, light.skyAmbient.g,
                light.skyAmbient.b);
    glUniform3f(lit.Uniform("uGroundAmbient"), light.groundAmbient.r, light.groundAmbient.g,
                light.groundAmbient.b);
    glUniform3f(lit.Uniform("uCameraPosition"), view.position.x, view.position.y, view.position.z);
    // Over the sky the fog takes the horizon's colour, which the gatherer made the clear colour.
    glUniform3f(lit.Uniform("uFogColor"), sky.r, sky.g, sky.b);
    // Thick enough at the far plane that nothing pops in or out of view there.
    glUniform1f(lit.Uniform("uFogDensity"), view.fog ? 1.6f / matrices.farPlane : 0.0f);
    glUniform1i(lit.Uniform("uShadowTaps"), shadows ? quality_.shadowFilterTaps : 0);
    glUniform1f(lit.Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(1, shadowSize_)));
    glUniform1f(lit.Uniform("uShadowBias"), box.depthBias);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glUniform1i(lit.Uniform("uShadowMap"), 0);

    const Frustum frustum(matrices.viewProjection);
    for (auto& [mesh, batch] : batches_)
        batch.clear();
    transparent_.clear();
    opaque_.clear();
    for (const DrawItem& item : scene.items) {
        if (!frustum.Intersects(Origin(item.model),
                                ScaledRadius(item.model, item.boundingRadius))) {
            ++counts_.culledItems;
            continue;
        }
        ++counts_.drawnItems;
        if (item.geometry)
            meshes_.Prepare(item.geometry);
        if (item.color.a < 0.99f) {
            transparent_.push_back(&item);
        } else {
            opaque_.push_back({Vec3::Distance(Origin(item.model), view.position), &item});
        }
    }
    // Near things first, so that the depth test spares shading what they hide. The layers of a
    // merged area share its origin: what casts no shadow (the façades' glass and frames, the
    // paving) lies on or in front of what does (the walls), so it goes first.
    std::sort(opaque_.begin(), opaque_.end(), [](const Ordered& a, const Ordered& b) {
        if (a.distance != b.distance)
            return a.distance < b.distance;
        return !a.item->castsShadow && b.item->castsShadow;
    });
    const Vec3 eye = view.position;
    // Pixels a metre covers at one metre from the camera (orthographic views: at any distance).
    const float pixelsPerMetre =
        view.orthographic
            ? static_cast<float>(vh) / (2 * view.orthographicSize)
            : static_cast<float>(vh) / (2 * std::tan(view.fieldOfView * kPi / 360.0f));
    // Each mesh's instances go in one draw, the draws in the order of their nearest instance:
    // the merged areas of the town are each a mesh of their own, and drawn in any other order a
    // far area's walls would be shaded before the near ones hide them.
    drawOrder_.clear();
    for (const auto& [distance, item] : opaque_) {
        const float radius = ShapeRadius(*item);
        const float nearest = std::max(view.nearPlane, distance - radius);
        const float pixels = pixelsPerMetre * radius / (view.orthographic ? 1.0f : nearest);
        auto& batch = *batches_.try_emplace(DetailFor(item->mesh, pixels)).first;
        if (batch.second.empty())
            drawOrder_.push_back(&batch);
        batch.second.push_back(MakeInstance(*item));
    }
    for (const auto* batch : drawOrder_) {
        meshes_.Draw(batch->first, batch->second);
        ++counts_.drawCalls;
    }
    if (view.sky && scene.sky)
        DrawSky(scene, matrices, eye);
    Mark(FramePass::Opaque);
    if (!transparent_.empty()) {
        std::sort(transparent_.begin(), transparent_.end(),
                  [&](const DrawItem* a, const DrawItem* b) {
                      return Vec3::Distance(Origin(a->model), eye) >
                             Vec3::Distance(Origin(b->model), eye);
                  });
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        // Neighbours in that order with the same mesh go in one draw: its instances are drawn in
        // turn, so the order holds.
        for (size_t first = 0; first < transparent_.size();) {
            const MeshKey& mesh = transparent_[first]->mesh;
            run_.clear();
            size_t next = first;
            for (; next < transparent_.size() && transparent_[next]->mesh == mesh; ++next)
                run_.push_back(MakeInstance(*transparent_[next]));
            meshes_.Draw(mesh, run_);
            ++counts_.drawCalls;
            first = next;
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        Mark(FramePass::Transparent);
    }
    glBindVertexArray(0);
}

void SceneRenderer::DrawSky(const FrameScene& scene, const ViewMatrices& matrices, Vec3 eye) {
    const SkyLook& look = *scene.sky;
    sky_.Use();
    const Mat4 inverse = matrices.viewProjection.Inverse();
    glUniformMatrix4fv(sky_.Uniform("uInverseViewProjection"), 1, GL_FALSE, inverse.m.data());
    glUniform3f(sky_.Uniform("uCameraPosition"), eye.x, eye.y, eye.z);
    glUniform3f(sky_.Uniform("uZenith"), look.zenith.r, look.zenith.g, look.zenith.b);
    glUniform3f(sky_.Uniform("uHorizon"), look.horizon.r, look.horizon.g, look.horizon.b);
    glUniform3f(sky_.Uniform("uSunDisc"), look.sun.r, look.sun.g, look.sun.b);
    glUniform3f(sky_.Uniform("uCloudColor"), look.cloud.r, look.cloud.g, look.cloud.b);
    const Vec3 sun = scene.light.towardsSun;
    glUniform3f(sky_.Uniform("uTowardsSun"), sun.x, sun.y, sun.z);
    glUniform1f(sky_.Uniform("uCloudCover"), quality_.skyClouds ? look.cloudCover : 0.0f);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(skyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++counts_.drawCalls;
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    // The transparent pass goes on with the lit program.
    LitProgram().Use();
}

}  // namespace Engine::Runtime
