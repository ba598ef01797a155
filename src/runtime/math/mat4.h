// Column-major 4×4 matrices for the GL renderer. World space is the engine's: y up, z forward,
// x right. Eye space is GL's (the camera looks down -z), so a view matrix flips z.
#pragma once

#include <array>

#include "platform/core/math.h"

namespace Engine::Runtime {

struct Mat4 {
    // m[column * 4 + row], the layout glUniformMatrix4fv takes without transposing.
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 Identity() { return {}; }
    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    friend Mat4 operator*(const Mat4& a, const Mat4& b);
    Vec3 TransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const;
    // Homogeneous transform with the perspective divide.
    Vec3 Project(Vec3 p) const;

    // Translation, then rotation, then scale, as a scene object's placement composes.
    static Mat4 FromTRS(Vec3 position, Quat rotation, Vec3 scale);
    // World to GL eye space for a camera standing at position with the given rotation.
    static Mat4 View(Vec3 position, Quat rotation);
    // GL eye space for an eye at eye looking at target; up must not be parallel to the view.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up);
    // verticalFov in degrees.
    static Mat4 Perspective(float verticalFov, float aspect, float nearPlane, float farPlane);
    // halfHeight is the half of the height seen, in world units.
    static Mat4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);
    static Mat4 OrthographicBox(float left, float right, float bottom, float top, float nearPlane,
                                float farPlane);
    // Inverse of a matrix with an invertible upper 3×3 and (0,0,0,1) bottom row, or of a
    // projection: the general inverse.
    Mat4 Inverse() const;
};

}  // namespace Engine::Runtime
