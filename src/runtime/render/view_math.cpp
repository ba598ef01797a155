#include "runtime/render/view_math.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

PixelViewport ViewportFor(const View& view, int targetWidth, int targetHeight) {
    const float w = static_cast<float>(targetWidth), h = static_cast<float>(targetHeight);
    PixelViewport v;
    v.x = static_cast<int>(view.viewportX * w);
    v.y = static_cast<int>(view.viewportY * h);
    v.width = std::max(1, static_cast<int>(view.viewportWidth * w));
    v.height = std::max(1, static_cast<int>(view.viewportHeight * h));
    if (!view.aspect || *view.aspect <= 0)
        return v;
    const float wanted = *view.aspect;
    if (v.Aspect() > wanted) {
        const int fitted = std::max(1, static_cast<int>(std::lround(v.height * wanted)));
        v.x += (v.width - fitted) / 2;
        v.width = fitted;
    } else {
        const int fitted = std::max(1, static_cast<int>(std::lround(v.width / wanted)));
        v.y += (v.height - fitted) / 2;
        v.height = fitted;
    }
    return v;
}

ViewMatrices ComputeViewMatrices(const View& view, float aspect, float drawDistance) {
    ViewMatrices m;
    m.nearPlane = view.nearPlane;
    m.farPlane = std::max(view.nearPlane + 0.01f, std::min(view.farPlane, drawDistance));
    m.view = Mat4::View(view.position, view.rotation);
    m.projection = view.orthographic
                       ? Mat4::Orthographic(view.orthographicSize, aspect, m.nearPlane, m.farPlane)
                       : Mat4::Perspective(view.fieldOfView, aspect, m.nearPlane, m.farPlane);
    m.viewProjection = m.projection * m.view;
    return m;
}

Frustum::Frustum(const Mat4& vp) {
    // Gribb and Hartmann: each plane is row 3 plus or minus one of rows 0..2.
    auto row = [&](int r) {
        return std::array<float, 4>{vp.At(r, 0), vp.At(r, 1), vp.At(r, 2), vp.At(r, 3)};
    };
    const auto w = row(3);
    for (int axis = 0; axis < 3; ++axis) {
        const auto r = row(axis);
        for (int sign = 0; sign < 2; ++sign) {
            auto& p = planes_[static_cast<size_t>(axis * 2 + sign)];
            for (size_t k = 0; k < 4; ++k)
                p[k] = sign == 0 ? w[k] + r[k] : w[k] - r[k];
            const float length = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
            if (length > 0) {
                for (float& v : p)
                    v /= length;
            }
        }
    }
}

bool Frustum::Intersects(Vec3 c, float radius) const {
    for (const auto& p : planes_) {
        if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -radius)
            return false;
    }
    return true;
}

ShadowBox FitShadowBox(const View& view, float aspect, Vec3 towardsSun, float shadowDistance,
                       int mapSize) {
    View slice = view;
    slice.farPlane = std::max(view.nearPlane + 0.1f, std::min(view.farPlane, shadowDistance));
    const ViewMatrices m = ComputeViewMatrices(slice, aspect, slice.farPlane);
    const Mat4 toWorld = m.viewProjection.Inverse();
    std::array<Vec3, 8> corners;
    Vec3 centre{};
    for (int i = 0; i < 8; ++i) {
        Vec3 ndc{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        corners[static_cast<size_t>(i)] = toWorld.Project(ndc);
        centre += corners[static_cast<size_t>(i)];
    }
    centre = centre / 8.0f;
    float radius = 0;
    for (const Vec3& c : corners)
        radius = std::max(radius, Vec3::Distance(c, centre));
    // A radius that does not change with the camera's turn keeps the texel size steady. The box
    // moves in steps of a whole number of texels, a sixteenth of its size, so that it stays put
    // (and the still casters' shadows can be kept) while the view moves within a step; it is
    // that much larger so that the view stays inside it.
    const int map = std::max(32, mapSize);
    radius = std::ceil(radius * (1 + 1.5f / 16));
    const float texel = 2 * radius / static_cast<float>(map);
    const float step = texel * static_cast<float>(map / 32);

    const Vec3 sun = towardsSun.Normalized();
    const Vec3 up = std::fabs(sun.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    const Mat4 turn = Mat4::LookAt({}, -sun, up);
    Vec3 local = turn.TransformPoint(centre);
    local.x = std::floor(local.x / step) * step;
    local.y = std::floor(local.y / step) * step;
    // Along the light the box moves in steps of twice its width, and reaches one such step
    // further towards the sun, so that a move of the view shifts where things fall in the map but
    // not their depth: the kept map can then be moved along instead of drawn anew, and is drawn
    // whole only every few hundred metres of a drive. The map's 24 bits keep the deeper box's
    // depths to a tenth of a millimetre.
    const float depthStep = 64 * step;
    local.z = std::floor(local.z / depthStep) * depthStep;
    centre = turn.Inverse().TransformPoint(local);

    // Casters behind the box (tall buildings between the sun and the view) still cast.
    const float reach = radius + 150 + depthStep;
    const float depthRange = reach + radius - 0.1f;
    const Mat4 lightView = Mat4::LookAt(centre + sun * reach, centre, up);
    const Mat4 projection =
        Mat4::OrthographicBox(-radius, radius, -radius, radius, 0.1f, reach + radius);
    // The lit surface's depth is taken this far (in metres) nearer the sun before it is compared
    // with the map, however deep the box.
    const float biasMetres = 0.0005f * (2 * radius + 149.9f);
    return {projection * lightView, centre, radius, texel, local, biasMetres / depthRange};
}

float ScaledRadius(const Mat4& model, float unitRadius) {
    float largest = 0;
    for (int column = 0; column < 3; ++column) {
        const float x = model.At(0, column), y = model.At(1, column), z = model.At(2, column);
        largest = std::max(largest, std::sqrt(x * x + y * y + z * z));
    }
    return unitRadius * largest;
}

}  // namespace Engine::Runtime
