// Meshes made in code, each filling the unit box centred on the origin: a box, a plane facing up,
// a cylinder upright along y and a sphere. A mesh descriptor's size scales them. Triangles wind
// so that (b - a) × (c - a) points out of the surface.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace Engine::Runtime {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<uint32_t> indices;

    size_t TriangleCount() const { return indices.size() / 3; }
};

MeshData MakeBox();
MeshData MakePlane();
// segments: facets around y, at least 3.
MeshData MakeCylinder(int segments = 24);
// Rings from pole to pole are half the segments.
MeshData MakeSphere(int segments = 24);

}  // namespace Engine::Runtime
