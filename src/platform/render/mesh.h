// Meshes made in code. A mesh is a descriptor: its shape and the size of the box it fills,
// centred on its object's origin in local units. The runtime turns it into geometry. Only a
// Custom mesh brings vertices, and it shares them, so descriptors stay cheap to copy and compare.
#pragma once

#include <memory>

#include "platform/core/math.h"
#include "platform/render/mesh_geometry.h"

namespace Engine {

enum class MeshShape {
    Box,       // fills size exactly
    Cylinder,  // upright along y: size.y is the height, size.x and size.z the two diameters
    Plane,     // flat in x and z, facing +y; size.y is ignored
    Sphere,    // an ellipsoid with diameters size.x, size.y, size.z
    Custom,    // the triangles of geometry, scaled by size
};

struct Mesh {
    MeshShape shape = MeshShape::Box;
    Vec3 size{1, 1, 1};
    // Facets around the round shapes; the box and the plane ignore it.
    int segments = 24;
    // Custom only; shared by every copy of the descriptor.
    std::shared_ptr<const MeshGeometry> geometry;

    static Mesh Box(Vec3 size = {1, 1, 1}) { return {MeshShape::Box, size, 24, nullptr}; }
    static Mesh Cylinder(float radius = 0.5f, float height = 1.0f) {
        return {MeshShape::Cylinder, {radius * 2, height, radius * 2}, 24, nullptr};
    }
    static Mesh Plane(float width = 10.0f, float depth = 10.0f) {
        return {MeshShape::Plane, {width, 0, depth}, 24, nullptr};
    }
    static Mesh Sphere(float radius = 0.5f) {
        return {MeshShape::Sphere, {radius * 2, radius * 2, radius * 2}, 24, nullptr};
    }

    static Mesh Custom(std::shared_ptr<const MeshGeometry> geometry) {
        return {MeshShape::Custom, {1, 1, 1}, 0, std::move(geometry)};
    }

    friend bool operator==(const Mesh&, const Mesh&) = default;
};

}  // namespace Engine
