/*
 * Measures how far a mesh reaches from its local origin.
 */
#include "platform/render/mesh_geometry.h"

#include <algorithm>

namespace Engine {

void MeshGeometry::UpdateBounds() {
    // Stays 0 when there are no positions.
    float most = 0;
    for (const Vec3& p : positions)
        most = std::max(most, p.Length());
    boundingRadius = most;
}

}  // namespace Engine
