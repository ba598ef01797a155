/*
 * Builds each shape by appending vertices and then triangles to one mesh, so that indices count
 * from the start of the combined arrays. Boxes, planes and caps are flat faces with vertices of
 * their own, while cylinder walls and spheres are a profile turned around y. All triangles pass
 * through AddTriangle, which settles the winding from an outward direction, so the builders need
 * only give corners in order around an edge.
 */
#include "runtime/geometry/mesh_data.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {
namespace {

// Positions and normals grow together, which keeps them paired under the index returned.
uint32_t AddVertex(MeshData& mesh, Vec3 position, Vec3 normal) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    return static_cast<uint32_t>(mesh.positions.size() - 1);
}

// Adds the triangle a, b, c turned so that it faces along outward.
void AddTriangle(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    Vec3 pa = mesh.positions[a], pb = mesh.positions[b], pc = mesh.positions[c];
    // A negative dot product means the corners run the wrong way round; swapping two of them
    // reverses the winding.
    if (Vec3::Dot(Vec3::Cross(pb - pa, pc - pa), outward) < 0)
        std::swap(b, c);
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// One flat quad with corners in order around its edge.
void AddQuad(MeshData& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    uint32_t ia = AddVertex(mesh, a, normal), ib = AddVertex(mesh, b, normal);
    uint32_t ic = AddVertex(mesh, c, normal), id = AddVertex(mesh, d, normal);
    AddTriangle(mesh, ia, ib, ic, normal);
    AddTriangle(mesh, ia, ic, id, normal);
}

// A flat ring of segments around y at height y, facing along facing (up or down).
void AddCap(MeshData& mesh, float y, float radius, int segments, float facing) {
    const Vec3 normal{0, facing, 0};
    // The cap does not share the wall's rim vertices: its normals point along y and the wall's
    // point outwards, which keeps the edge sharp in shading.
    uint32_t centre = AddVertex(mesh, {0, y, 0}, normal);
    uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    for (int i = 0; i < segments; ++i) {
        float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        AddVertex(mesh, {radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
    }
    for (int i = 0; i < segments; ++i) {
        uint32_t a = first + static_cast<uint32_t>(i);
        // The modulo closes the ring: with 24 segments, i = 23 joins rim vertices 23 and 0.
        uint32_t b = first + static_cast<uint32_t>((i + 1) % segments);
        AddTriangle(mesh, centre, a, b, normal);
    }
}

// A surface of revolution around y: profile points (radius, height) from bottom to top, each
// with its normal in the (radial, y) plane.
struct ProfilePoint {
    float radius, y, normalRadial, normalY;
};

void AddRevolution(MeshData& mesh, const std::vector<ProfilePoint>& profile, int segments) {
    const uint32_t first = static_cast<uint32_t>(mesh.positions.size());
    // Each row has one vertex more than it has segments. The last lies where the first does, at
    // the full turn, so the quads below need no wrap-around.
    const int columns = segments + 1;
    for (const ProfilePoint& p : profile) {
        for (int i = 0; i <= segments; ++i) {
            float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
            float c = std::cos(angle), s = std::sin(angle);
            AddVertex(mesh, {p.radius * c, p.y, p.radius * s},
                      Vec3{p.normalRadial * c, p.normalY, p.normalRadial * s}.Normalized());
        }
    }
    for (size_t row = 0; row + 1 < profile.size(); ++row) {
        for (int i = 0; i < segments; ++i) {
            // With 4 segments there are 5 columns, so row 1, i = 2 gives a = 7, b = 8, and above
            // them c = 12, d = 13.
            uint32_t a = first + static_cast<uint32_t>(row * columns + i);
            uint32_t b = a + 1;
            uint32_t c = a + static_cast<uint32_t>(columns);
            uint32_t d = c + 1;
            // Degenerate triangles at the poles are skipped.
            Vec3 outward = mesh.normals[a] + mesh.normals[d];
            // In a row of radius 0 all vertices share one point, so the triangle with two corners
            // in that row has no area; the other one still closes the surface.
            if (profile[row].radius > 0)
                AddTriangle(mesh, a, b, d, outward);
            if (profile[row + 1].radius > 0)
                AddTriangle(mesh, a, d, c, outward);
        }
    }
}

}  // namespace

MeshData MakeBox() {
    MeshData mesh;
    const float h = 0.5f;
    AddQuad(mesh, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(mesh, {-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
    AddQuad(mesh, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(mesh, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
    AddQuad(mesh, {-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
    AddQuad(mesh, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return mesh;
}

MeshData MakePlane() {
    MeshData mesh;
    const float h = 0.5f;
    AddQuad(mesh, {-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}, {0, 1, 0});
    return mesh;
}

MeshData MakeCylinder(int segments) {
    // Fewer than three facets would enclose no volume.
    segments = std::max(3, segments);
    MeshData mesh;
    AddRevolution(mesh, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
    AddCap(mesh, 0.5f, 0.5f, segments, 1);
    AddCap(mesh, -0.5f, 0.5f, segments, -1);
    return mesh;
}

MeshData MakeSphere(int segments) {
    segments = std::max(4, segments);
    const int rings = std::max(2, segments / 2);
    MeshData mesh;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        // The angle climbs from -90° at the bottom pole to 90° at the top, and its cosine and sine
        // serve as both the scaled position and the normal.
        float phi = -kPi / 2 + kPi * static_cast<float>(r) / static_cast<float>(rings);
        float radial = std::cos(phi), up = std::sin(phi);
        // The poles get a radius of exactly 0 because the cosine of a rounded quarter turn need
        // not be 0, and AddRevolution compares with 0 to find them.
        profile.push_back({r == 0 || r == rings ? 0.0f : 0.5f * radial, 0.5f * up, radial, up});
    }
    AddRevolution(mesh, profile, segments);
    return mesh;
}

}  // namespace Engine::Runtime
