/*
 * Builds, combines and applies the matrices that take a point from an object to the world, to eye
 * space and to clip space. Vectors are columns, so a * b applies b first and the whole chain reads
 * projection * view * placement. FromTRS makes placements, View and LookAt lead into eye space,
 * and the projections map the visible depth to -1..1 as GL expects. Inverse goes back the other
 * way, for example from clip space to the world.
 */
#include "runtime/math/mat4.h"

#include <cmath>

namespace Engine::Runtime {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    // The result is a matrix of its own, so m = m * n does not overwrite values still to be read.
    Mat4 r;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += a.At(row, k) * b.At(k, column);
            r.At(row, column) = sum;
        }
    }
    return r;
}

// Takes w as 1 and ignores the bottom row, which suits placements and views; a perspective matrix
// needs Project.
Vec3 Mat4::TransformPoint(Vec3 p) const {
    return {At(0, 0) * p.x + At(0, 1) * p.y + At(0, 2) * p.z + At(0, 3),
            At(1, 0) * p.x + At(1, 1) * p.y + At(1, 2) * p.z + At(1, 3),
            At(2, 0) * p.x + At(2, 1) * p.y + At(2, 2) * p.z + At(2, 3)};
}

// The fourth column is left out, so translation has no effect. Scale does, so the result may need
// normalizing, and normals under uneven scale need the inverse transpose instead.
Vec3 Mat4::TransformDirection(Vec3 d) const {
    return {At(0, 0) * d.x + At(0, 1) * d.y + At(0, 2) * d.z,
            At(1, 0) * d.x + At(1, 1) * d.y + At(1, 2) * d.z,
            At(2, 0) * d.x + At(2, 1) * d.y + At(2, 2) * d.z};
}

Vec3 Mat4::Project(Vec3 p) const {
    Vec3 r = TransformPoint(p);
    // With Perspective, w is the distance in front of the camera. It is negative behind it, where
    // the divide mirrors the point, so callers must sort such points out themselves. At w = 0 the
    // undivided point is returned.
    float w = At(3, 0) * p.x + At(3, 1) * p.y + At(3, 2) * p.z + At(3, 3);
    return w != 0 ? r / w : r;
}

Mat4 Mat4::FromTRS(Vec3 position, Quat rotation, Vec3 scale) {
    // Each of the first three columns is where a unit axis ends up, and the fourth is the
    // position. With scale 2, no rotation and position (5, 0, 0), the point (1, 0, 0) lands on (7,
    // 0, 0).
    Vec3 x = rotation * Vec3{1, 0, 0} * scale.x;
    Vec3 y = rotation * Vec3{0, 1, 0} * scale.y;
    Vec3 z = rotation * Vec3{0, 0, 1} * scale.z;
    Mat4 r;
    r.m = {x.x, x.y, x.z, 0, y.x,        y.y,        y.z,        0,
           z.x, z.y, z.z, 0, position.x, position.y, position.z, 1};
    return r;
}

Mat4 Mat4::View(Vec3 position, Quat rotation) {
    // The inverse of the camera's rigid placement, then z negated.
    Quat inverse = rotation.Normalized().Inverse();
    Vec3 x = inverse * Vec3{1, 0, 0};
    Vec3 y = inverse * Vec3{0, 1, 0};
    Vec3 z = inverse * Vec3{0, 0, 1};
    // The world's origin as the camera sees it. An unrotated camera at (0, 0, -10) gives (0, 0,
    // 10), and the flip below turns it into z = -10, ten units in front.
    Vec3 t = inverse * (-position);
    Mat4 r;
    // Negating the third entry of each column negates the third row, and with it the eye-space z
    // of whatever is transformed.
    r.m = {x.x, x.y, -x.z, 0, y.x, y.y, -y.z, 0, z.x, z.y, -z.z, 0, t.x, t.y, -t.z, 1};
    return r;
}

Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Vec3 f = (target - eye).Normalized();
    // The world is left-handed (right = up × forward), like View.
    Vec3 s = Vec3::Cross(up, f).Normalized();
    // f and s are perpendicular unit vectors, so u needs no normalizing. It is the given up
    // straightened against the view, so up itself may lean.
    Vec3 u = Vec3::Cross(f, s);
    Mat4 r;
    // The rows are s, u and -f; the last column subtracts the eye's share along each, so the eye
    // itself maps to the origin.
    r.m = {s.x,
           u.x,
           -f.x,
           0,
           s.y,
           u.y,
           -f.y,
           0,
           s.z,
           u.z,
           -f.z,
           0,
           -Vec3::Dot(s, eye),
           -Vec3::Dot(u, eye),
           Vec3::Dot(f, eye),
           1};
    return r;
}

Mat4 Mat4::Perspective(float verticalFov, float aspect, float nearPlane, float farPlane) {
    // The cotangent of half the angle: 1 at 90 degrees, larger for a narrower view.
    const float f = 1.0f / std::tan(verticalFov * kDegToRad * 0.5f);
    Mat4 r;
    // Mat4 starts as the identity; the 1 left in the last corner would be added to w.
    r.m.fill(0);
    r.At(0, 0) = f / aspect;
    r.At(1, 1) = f;
    // With near 1 and far 3 these two terms are -2 and -3: z = -1 gives -1 / 1 = -1, and z = -3
    // gives 3 / 3 = 1. Near must be above 0, or all depths fall on one value, and must differ from
    // far.
    r.At(2, 2) = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.At(2, 3) = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    // Puts -z into w, so that the divide shrinks things with distance.
    r.At(3, 2) = -1;
    return r;
}

Mat4 Mat4::Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float halfWidth = halfHeight * aspect;
    return OrthographicBox(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

Mat4 Mat4::OrthographicBox(float left, float right, float bottom, float top, float nearPlane,
                           float farPlane) {
    // Here the identity's bottom row is kept: w stays 1 and size does not change with distance.
    Mat4 r;
    // Scale and offset together map left to -1 and right to 1: for 0 to 800, x = 400 gives 1 - 1 =
    // 0. Opposite bounds must differ, as each pair is a divisor. Near and far are distances along
    // -z.
    r.At(0, 0) = 2 / (right - left);
    r.At(1, 1) = 2 / (top - bottom);
    r.At(2, 2) = -2 / (farPlane - nearPlane);
    r.At(0, 3) = -(right + left) / (right - left);
    r.At(1, 3) = -(top + bottom) / (top - bottom);
    r.At(2, 3) = -(farPlane + nearPlane) / (farPlane - nearPlane);
    return r;
}

Mat4 Mat4::Inverse() const {
    // Cofactor expansion (the classic 4×4 inverse).
    const auto& a = m;
    // Filled with the cofactors already transposed, still undivided. The element order does not
    // matter, as the inverse of a transpose is the transpose of the inverse.
    std::array<float, 16> inv{};
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] +
             a[9] * a[7] * a[14] + a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
             a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] +
             a[8] * a[7] * a[13] + a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
              a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
             a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] +
             a[8] * a[3] * a[14] + a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] -
             a[8] * a[3] * a[13] - a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] +
              a[8] * a[2] * a[13] + a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] -
             a[4] * a[3] * a[14] - a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] +
              a[4] * a[3] * a[13] + a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] -
              a[4] * a[2] * a[13] - a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] -
             a[5] * a[3] * a[10] - a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
              a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
    // Reuses four of the cofactors above, so it has to come after them.
    float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    Mat4 r;
    // A matrix that flattens space, such as a placement with a scale of 0, has no inverse and
    // gives the identity, which callers cannot tell from a real result. Only an exact 0 is caught;
    // a tiny determinant still divides and gives huge values.
    if (det == 0)
        return r;
    // For a uniform scale of 2, det is 8 and inv[0] is 4, which gives 0.5.
    for (int i = 0; i < 16; ++i)
        r.m[i] = inv[i] / det;
    return r;
}

}  // namespace Engine::Runtime
