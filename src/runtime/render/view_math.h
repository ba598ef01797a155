// The matrices of a view, culling against its frustum, and the sun's shadow box that follows it.
// No GPU involved, so all of it is tested directly.
#pragma once

#include <array>

#include "runtime/math/mat4.h"
#include "runtime/render/frame_scene.h"

namespace Engine::Runtime {

// Where in its target a view draws, in pixels from the lower left.
struct PixelViewport {
    int x = 0, y = 0, width = 1, height = 1;
    float Aspect() const { return static_cast<float>(width) / static_cast<float>(height); }
};

// The view's share of a target of the given size. A view with a fixed aspect keeps it: it is
// fitted inside that share and centred, with bars either side rather than a stretched picture.
PixelViewport ViewportFor(const View& view, int targetWidth, int targetHeight);

struct ViewMatrices {
    Mat4 view;
    Mat4 projection;
    Mat4 viewProjection;
    float nearPlane = 0.3f;
    float farPlane = 1000;
};

// The far plane is cut to drawDistance.
ViewMatrices ComputeViewMatrices(const View& view, float aspect, float drawDistance);

class Frustum {
  public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the sphere lies wholly outside.
    bool Intersects(Vec3 centre, float radius) const;

  private:
    // a, b, c, d of a·x + b·y + c·z + d >= 0 inside, normalised.
    std::array<std::array<float, 4>, 6> planes_{};
};

struct ShadowBox {
    Mat4 lightViewProjection;
    Vec3 centre;
    float radius = 0;
    // World size of one shadow map texel, for the normal-offset bias.
    float texelSize = 0;
    // The centre along the sun's axes (across, up, towards the sun): two boxes of the same sun
    // and size whose centres differ only across see the same depths, shifted by whole texels.
    Vec3 lightCentre;
    // What the shader takes off a surface's depth in the map's units before comparing.
    float depthBias = 0;
};

// A box around the part of the view from its near plane to shadowDistance, seen from the sun,
// snapped to whole texels so that shadow edges do not crawl as the camera moves.
ShadowBox FitShadowBox(const View& view, float aspect, Vec3 towardsSun, float shadowDistance,
                       int mapSize);

// The world radius of a unit mesh's bounding sphere under a model matrix.
float ScaledRadius(const Mat4& model, float unitRadius);

}  // namespace Engine::Runtime
