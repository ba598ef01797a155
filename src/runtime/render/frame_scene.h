// What the renderer draws in one frame, gathered from the world: the mesh instances, the light,
// and one view per enabled camera in depth order. Plain data, so that gathering can be tested
// without a GPU.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "runtime/math/mat4.h"

namespace Engine::Runtime {

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(Rgba, Rgba) = default;
};

enum class MeshShape : uint8_t { Box, Plane, Cylinder, Sphere, Capsule, Disc, Count };

struct DrawItem {
    MeshShape shape = MeshShape::Box;
    Mat4 model;
    Rgba color;
    // 0 lit by the sun, 1 shown at its own colour whatever the light (markers, lamps, dots).
    float emission = 0;
    bool castsShadow = true;
    // Which camera culling masks see it.
    uint32_t layerBit = 1;
    // Radius of a sphere around the model's origin that holds the whole mesh, for culling.
    float boundingRadius = 1;
};

struct Light {
    // Unit vector from the scene towards the sun.
    Vec3 towardsSun = Vec3{0.35f, 0.8f, -0.45f}.Normalized();
    Rgba sunColor{1.0f, 0.96f, 0.88f, 1};
    Rgba skyAmbient{0.45f, 0.52f, 0.62f, 1};
    Rgba groundAmbient{0.30f, 0.28f, 0.25f, 1};
};

// A square-pixel area of the target, in pixels, origin at the bottom left as GL counts.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct View {
    Vec3 position;
    Quat rotation;
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees
    float orthographicSize = 5;  // half height seen, world units
    float nearPlane = 0.3f;
    float farPlane = 1000;
    Rgba clearColor{0.58f, 0.74f, 0.90f, 1};
    bool clearColorBuffer = true;
    uint32_t cullingMask = 0xffffffffu;
    // Normalised viewport inside the target (0..1, origin bottom left).
    float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
    // Draws into this render target texture instead of the window; 0 is the window.
    int targetId = 0;
    int targetWidth = 0, targetHeight = 0;
    bool fog = true;
    bool shadows = true;
};

struct FrameScene {
    std::vector<DrawItem> items;
    Light light;
    std::vector<View> views;
};

}  // namespace Engine::Runtime
