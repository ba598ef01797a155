// Meshes made in code, in the unit sizes a scene scales: a box of 1×1×1, a plane of 10×10 facing
// up, a cylinder and a capsule of diameter 1 and height 2 along y, a sphere of diameter 1. All are
// centred on the origin. Triangles wind so that (b - a) × (c - a) points out of the surface.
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
MeshData MakeCylinder(int segments = 24);
MeshData MakeSphere(int rings = 12, int segments = 24);
MeshData MakeCapsule(int rings = 6, int segments = 24);
// A flat disc of diameter 1 facing up, for wheels' hub caps, markers and shadows of figures.
MeshData MakeDisc(int segments = 24);

}  // namespace Engine::Runtime
