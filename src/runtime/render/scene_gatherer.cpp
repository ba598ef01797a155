#include "runtime/render/scene_gatherer.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/render/animation.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sky.h"
#include "runtime/render/figure_motion.h"

namespace Engine::Runtime {
namespace {

Mat4 WorldMatrix(const Transform& t) {
    return Mat4::FromTRS(t.Position(), t.Rotation(), t.LossyScale());
}

// A figure's pose as a world-space correction: into the figure's space, posed, back out.
Mat4 PoseCorrection(const Animation& animation, World& world) {
    const AnimationClip* clip = animation.CurrentClip();
    if (!clip)
        return Mat4::Identity();
    const Transform& t = animation.Object().transform;
    const Vec3 p = t.Position();
    // A phase from where the figure stands keeps a crowd from moving as one.
    const float phase = std::fmod(std::fabs(p.x * 0.37f + p.z * 0.61f), 1.0f);
    const Pose pose = FigurePose(clip->name, world.Time().time - animation.StartTime(),
                                 clip->length, clip->loop, phase);
    const Mat4 place = Mat4::FromTRS(p, t.Rotation(), {1, 1, 1});
    return place * Mat4::FromTRS(pose.offset, pose.rotation, pose.scale) * place.Inverse();
}

// The suns, skies and cameras in play, met on the same walk as the meshes, in the order a search
// of the world would find them.
struct Found {
    const DirectionalLight* sun = nullptr;
    const Sky* sky = nullptr;
    std::vector<const Camera*> cameras;
};

// What of the component, other than a mesh, the frame needs.
void Note(const Component& component, Found& found) {
    if (!component.IsAlive() || !component.IsActiveAndEnabled())
        return;
    if (const auto* camera = dynamic_cast<const Camera*>(&component)) {
        found.cameras.push_back(camera);
    } else if (const auto* sun = dynamic_cast<const DirectionalLight*>(&component)) {
        if (!found.sun)
            found.sun = sun;
    } else if (const auto* sky = dynamic_cast<const Sky*>(&component)) {
        if (!found.sky)
            found.sky = sky;
    }
}

void GatherObject(const SceneObject& object, const Mat4& correction, World& world,
                  FrameScene& scene, Found& found) {
    // The walk comes down from the roots, so an object's own flag is enough to leave out what is
    // switched off; whether a renderer is in play (under a template, being destroyed) its own
    // kept state says, without walking up to the root again for every object.
    if (!object.ActiveSelf())
        return;
    Mat4 here = correction;
    if (const Animation* animation = object.GetComponent<Animation>()) {
        here = correction * PoseCorrection(*animation, world);
    }
    for (const auto& component : object.Components()) {
        const auto* renderer = dynamic_cast<const MeshRenderer*>(component.get());
        if (!renderer) {
            Note(*component, found);
            continue;
        }
        if (!renderer->IsAlive() || !renderer->IsActiveAndEnabled())
            continue;
        const Material* material = renderer->SharedMaterial();
        DrawItem item;
        item.mesh = {renderer->mesh.shape, renderer->mesh.segments};
        if (renderer->mesh.shape == MeshShape::Custom) {
            if (!renderer->mesh.geometry || renderer->mesh.geometry->indices.empty())
                continue;
            item.geometry = renderer->mesh.geometry;
            item.mesh.geometry = item.geometry.get();
            item.mesh.segments = 0;
            item.boundingRadius = item.geometry->boundingRadius;
        }
        Vec3 size = renderer->mesh.size;
        // A plane has no thickness; keep its matrix invertible for the normals.
        if (renderer->mesh.shape == MeshShape::Plane)
            size.y = 1;
        item.model = here * WorldMatrix(object.transform) * Mat4::FromTRS({}, {}, size);
        item.color = material ? material->color : Color::White();
        item.emission = material && material->unlit ? 1.0f : 0.0f;
        item.castsShadow = renderer->castShadows && !(material && material->unlit);
        scene.items.push_back(item);
    }
    for (size_t i = 0; i < object.ChildCount(); ++i) {
        GatherObject(object.Child(i), here, world, scene, found);
    }
}

void GatherLight(const DirectionalLight* sun, Light& light) {
    if (sun) {
        light.towardsSun = -sun->Object().transform.Forward().Normalized();
        const float k = sun->intensity;
        light.sunColor = {sun->color.r * k, sun->color.g * k, sun->color.b * k, 1};
        const Color a = sun->ambientColor;
        // Faces turned to the sky get a little more of the ambient light than faces turned down,
        // so that shapes read even in shade.
        light.skyAmbient = {a.r * 1.15f, a.g * 1.15f, a.b * 1.2f, 1};
        light.groundAmbient = {a.r * 0.8f, a.g * 0.78f, a.b * 0.75f, 1};
    }
}

void GatherSky(const Sky* sky, std::optional<SkyLook>& look) {
    look.reset();
    if (sky) {
        look = SkyLook{sky->zenithColor, sky->horizonColor, sky->sunColor, sky->cloudColor,
                       sky->cloudCover};
    }
}

}  // namespace

void GatherScene(World& world, PixelSize, TargetNames& targets, FrameScene& scene) {
    Found found;
    for (SceneObject* root : world.LiveRoots())
        GatherObject(*root, Mat4::Identity(), world, scene, found);
    GatherLight(found.sun, scene.light);
    GatherSky(found.sky, scene.sky);
    // Drawn by depth, cameras of the same depth in the order they were found.
    std::stable_sort(found.cameras.begin(), found.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (const Camera* camera : found.cameras) {
        const Transform& t = camera->Object().transform;
        View view;
        view.position = t.Position();
        view.rotation = t.Rotation();
        view.orthographic = camera->orthographic;
        view.fieldOfView = camera->fieldOfView;
        view.aspect = camera->aspect;
        view.orthographicSize = camera->orthographicSize;
        view.nearPlane = camera->nearClipPlane;
        view.farPlane = camera->farClipPlane;
        view.clearColor = camera->backgroundColor;
        view.clearColorBuffer = camera->clear != CameraClear::DepthOnly;
        view.sky = camera->clear == CameraClear::Sky && scene.sky.has_value();
        if (view.sky)
            view.clearColor = scene.sky->horizon;
        if (const auto& texture = camera->targetTexture) {
            const TargetInfo info =
                targets.Register(texture->Name(), texture->Width(), texture->Height());
            view.targetId = info.id;
            view.targetWidth = info.width;
            view.targetHeight = info.height;
            // Map pictures: flat light, no shadow pass of their own.
            view.shadows = false;
        }
        if (camera->orthographic) {
            view.fog = false;
            view.limitDrawDistance = false;
        }
        scene.views.push_back(view);
    }
}

void SceneGatherer::Contribute(FrameContext& context) {
    GatherScene(context.world, context.window, targets_, context.scene);
}

}  // namespace Engine::Runtime
