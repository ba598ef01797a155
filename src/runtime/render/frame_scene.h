// What the renderer draws in one frame, gathered from the world: the mesh instances, the light,
// and one view per enabled camera in depth order. Plain data, so that gathering can be tested
// without a GPU.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/render/mesh.h"
#include "runtime/math/mat4.h"

namespace Engine::Runtime {

// Which code-made geometry an item uses; the mesh's size is folded into the model matrix.
struct MeshKey {
    MeshKey(MeshShape shape = MeshShape::Box, int segments = 24,
            const MeshGeometry* geometry = nullptr)
        : shape(shape), segments(segments), geometry(geometry) {}
    MeshShape shape = MeshShape::Box;
    int segments = 24;
    // Custom meshes: which geometry (DrawItem::geometry keeps it alive for the frame).
    const MeshGeometry* geometry = nullptr;
    friend auto operator<=>(const MeshKey&, const MeshKey&) = default;
};

struct DrawItem {
    MeshKey mesh;
    std::shared_ptr<const MeshGeometry> geometry;
    // Placement of the unit mesh: the object's world matrix times the mesh size.
    Mat4 model;
    Color color;
    // 0 lit by the sun, 1 shown at its own colour whatever the light (markers, lamps, dots).
    float emission = 0;
    bool castsShadow = true;
    // Radius of the unit mesh's bounding sphere (half the diagonal of the unit box).
    float boundingRadius = 0.8661f;
};

struct Light {
    // Unit vector from the scene towards the sun.
    Vec3 towardsSun = Vec3{0.35f, 0.8f, -0.45f}.Normalized();
    Color sunColor{1.0f, 0.96f, 0.88f, 1};
    Color skyAmbient{0.45f, 0.52f, 0.62f, 1};
    Color groundAmbient{0.30f, 0.28f, 0.25f, 1};
};

// The scene's sky, drawn behind the views that clear to it.
struct SkyLook {
    Color zenith{0.29f, 0.50f, 0.80f, 1};
    Color horizon{0.73f, 0.83f, 0.91f, 1};
    Color sun{1.0f, 0.96f, 0.86f, 1};
    Color cloud{0.98f, 0.98f, 0.99f, 1};
    float cloudCover = 0.35f;
};

struct View {
    Vec3 position;
    Quat rotation;
    bool orthographic = false;
    float fieldOfView = 60;       // vertical, degrees
    std::optional<float> aspect;  // width over height, kept with bars; none fills the viewport
    float orthographicSize = 5;   // half height seen, world units
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Color clearColor{0.58f, 0.74f, 0.90f, 1};
    bool clearColorBuffer = true;
    // Draws the scene's sky behind everything and fogs into its horizon instead of clearColor.
    bool sky = false;
    // Normalised viewport inside the target (0..1, origin bottom left).
    float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    // Draws into this render target texture instead of the window; 0 is the window.
    int targetId = 0;
    int targetWidth = 0, targetHeight = 0;
    // Map views (orthographic, from high above) see the whole town: no fog and no draw distance.
    bool fog = true;
    bool limitDrawDistance = true;
    bool shadows = true;
};

struct FrameScene {
    std::vector<DrawItem> items;
    Light light;
    std::optional<SkyLook> sky;
    std::vector<View> views;
};

}  // namespace Engine::Runtime
