/*
 * Swaps a sphere or cylinder for a coarser one when the coarser facets would sit at most
 * kMostOutlineError pixels inside the true surface. The depth of the facets is measured on the
 * generated meshes, once for each entry of kCoarser, and scaled by the radius in pixels on each
 * request. Other shapes pass through unchanged.
 */
#include "runtime/render/level_of_detail.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/geometry/mesh_data.h"

namespace Engine::Runtime {
namespace {

// Must stay in ascending order: DetailFor takes the first that fits and stops at the first not
// below the mesh's own segments.
constexpr std::array<int, 3> kCoarser = {8, 12, 16};

// The nearest any facet's plane comes to the centre of the unit mesh (radius 0.5).
float InscribedRadius(const MeshData& mesh) {
    float nearest = 0.5f;
    for (size_t t = 0; t < mesh.TriangleCount(); ++t) {
        const Vec3 a = mesh.positions[mesh.indices[t * 3]];
        const Vec3 b = mesh.positions[mesh.indices[t * 3 + 1]];
        const Vec3 c = mesh.positions[mesh.indices[t * 3 + 2]];
        const Vec3 normal = Vec3::Cross(b - a, c - a).Normalized();
        // Any corner gives the same plane distance, and fabs makes the winding irrelevant.
        nearest = std::min(nearest, std::fabs(Vec3::Dot(normal, a)));
    }
    return nearest;
}

struct Insets {
    std::array<float, kCoarser.size()> sphere{}, cylinder{};
};

const Insets& CoarserInsets() {
    static const Insets insets = [] {
        Insets made;
        for (size_t i = 0; i < kCoarser.size(); ++i) {
            // A plane at 0.49 of the 0.5 radius gives an inset of 1 - 2 * 0.49 = 0.02.
            made.sphere[i] = 1 - 2 * InscribedRadius(MakeSphere(kCoarser[i]));
            made.cylinder[i] = 1 - 2 * InscribedRadius(MakeCylinder(kCoarser[i]));
        }
        return made;
    }();
    return insets;
}

}  // namespace

float FacetInset(MeshShape shape, int segments) {
    if (shape == MeshShape::Sphere)
        return 1 - 2 * InscribedRadius(MakeSphere(segments));
    if (shape == MeshShape::Cylinder)
        return 1 - 2 * InscribedRadius(MakeCylinder(segments));
    return 0;
}

MeshKey DetailFor(const MeshKey& mesh, float radiusInPixels) {
    if (mesh.shape != MeshShape::Sphere && mesh.shape != MeshShape::Cylinder)
        return mesh;
    const Insets& insets = CoarserInsets();
    const auto& inset = mesh.shape == MeshShape::Sphere ? insets.sphere : insets.cylinder;
    for (size_t i = 0; i < kCoarser.size() && kCoarser[i] < mesh.segments; ++i) {
        // An inset of 0.02 passes up to a radius of 25 pixels, where it reaches 0.5.
        if (radiusInPixels * inset[i] <= kMostOutlineError)
            return {mesh.shape, kCoarser[i]};
    }
    return mesh;
}

}  // namespace Engine::Runtime
