// Geometry the game makes itself, for a mesh of shape Custom: triangles with a colour at each
// corner, in the object's local units. What stands still in one area of the town (kerbs, lane
// lines, façades with their window frames) is merged into one such mesh, so that the renderer
// draws a whole area as one instance however many sills and stones it holds.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"

namespace Engine {

struct MeshGeometry {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color> colors;
    // Three per triangle, wound so that (b - a) × (c - a) points out of the surface.
    std::vector<uint32_t> indices;
    // Of the sphere around the local origin that holds every vertex; set by UpdateBounds.
    float boundingRadius = 0;

    void UpdateBounds();
    size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace Engine
