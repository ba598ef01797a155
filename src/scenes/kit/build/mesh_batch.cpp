/*
 * Builds coloured shapes as triangles in one shared geometry, then hangs the result on a scene
 * object. The box, flat, upright and roof shapes turn a yaw into two horizontal axes and hand
 * their corners to Quad, while gable ends and polygons go through Facing. Both settle the winding
 * from the wanted normal, so callers need not order corners by hand. ShowBatch takes the geometry
 * with Finish, which leaves the batch empty but keeps its origin.
 */
#include "scenes/kit/build/mesh_batch.h"

#include <cmath>
#include <utility>

#include "platform/render/mesh_renderer.h"

namespace Zelqor::Scenes {

using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// The local x and z axes of something turned yaw degrees: 0 faces +z, 90 faces +x.
struct Axes {
    Vec3 side, ahead;
};

// At yaw 90, s is 1 and c is 0, so ahead becomes +x and side becomes -z. Both stay unit length and
// level.
Axes AxesOf(float yaw) {
    const float r = yaw * Engine::kDegToRad;
    const float s = std::sin(r), c = std::cos(r);
    return {{c, 0, -s}, {s, 0, c}};
}

}  // namespace

// The three arrays grow together, so one index serves position, normal and colour. Indices count
// from the current geometry and mean nothing after Finish.
uint32_t MeshBatch::Vertex(Vec3 p, Vec3 n, Color c) {
    geometry_->positions.push_back(p - origin_);
    geometry_->normals.push_back(n);
    geometry_->colors.push_back(c);
    return static_cast<uint32_t>(geometry_->positions.size() - 1);
}

void MeshBatch::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    geometry_->indices.insert(geometry_->indices.end(), {a, b, c});
}

// Swapping two corners reverses the winding without touching the stored normals.
void MeshBatch::Facing(uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const auto& p = geometry_->positions;
    if (Vec3::Dot(Vec3::Cross(p[b] - p[a], p[c] - p[a]), outward) < 0)
        std::swap(b, c);
    Triangle(a, b, c);
}

// Corners in order around the edge; turned to face along normal.
void MeshBatch::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Color color) {
    // Swapping b and d walks the same outline the other way and keeps a–c as the diagonal. Flat
    // relies on this: its corners wind downwards as passed.
    if (Vec3::Dot(Vec3::Cross(b - a, c - a), normal) < 0)
        std::swap(b, d);
    // Each quad gets four vertices of its own, so neighbouring faces keep separate normals and
    // edges stay sharp.
    const uint32_t ia = Vertex(a, normal, color), ib = Vertex(b, normal, color);
    const uint32_t ic = Vertex(c, normal, color), id = Vertex(d, normal, color);
    Triangle(ia, ib, ic);
    Triangle(ia, ic, id);
}

void MeshBatch::Box(Vec3 centre, Vec3 size, float yaw, Color color, bool bottom) {
    const Axes axes = AxesOf(yaw);
    const Vec3 x = axes.side * (size.x * 0.5f), z = axes.ahead * (size.z * 0.5f);
    const Vec3 y{0, size.y * 0.5f, 0};
    const Vec3 up{0, 1, 0};
    // Each sign picks one side of the centre, since x, y and z are already half extents.
    auto corner = [&](float sx, float sy, float sz) { return centre + x * sx + y * sy + z * sz; };
    Quad(corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1), up, color);
    if (bottom)
        Quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1), up * -1,
             color);
    Quad(corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1), axes.ahead, color);
    Quad(corner(-1, -1, -1), corner(1, -1, -1), corner(1, 1, -1), corner(-1, 1, -1),
         axes.ahead * -1, color);
    Quad(corner(1, -1, -1), corner(1, -1, 1), corner(1, 1, 1), corner(1, 1, -1), axes.side, color);
    Quad(corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1), axes.side * -1,
         color);
}

void MeshBatch::Flat(Vec2 centre, Vec2 size, float y, float yaw, Color color) {
    const Axes axes = AxesOf(yaw);
    const Vec3 c{centre.x, y, centre.y};
    const Vec3 x = axes.side * (size.x * 0.5f), z = axes.ahead * (size.y * 0.5f);
    Quad(c - x - z, c + x - z, c + x + z, c - x + z, {0, 1, 0}, color);
}

void MeshBatch::Upright(Vec3 centre, Vec2 size, float yaw, Color color) {
    const Axes axes = AxesOf(yaw);
    const Vec3 x = axes.side * (size.x * 0.5f);
    const Vec3 y{0, size.y * 0.5f, 0};
    Quad(centre - x - y, centre + x - y, centre + x + y, centre - x + y, axes.ahead, color);
}

void MeshBatch::GableRoof(Vec3 centre, Vec3 size, float yaw, Color color, Color gable) {
    const Axes axes = AxesOf(yaw);
    const Vec3 x = axes.side * (size.x * 0.5f), z = axes.ahead * (size.z * 0.5f);
    const Vec3 ridge{0, size.y, 0};
    const Vec3 l0 = centre - x - z, l1 = centre - x + z, r0 = centre + x - z, r1 = centre + x + z;
    const Vec3 t0 = centre + ridge - z, t1 = centre + ridge + z;
    for (float side : {-1.0f, 1.0f}) {
        // The normal swaps rise and half width: for a roof 8 wide and 3 high it is (3, 4) / 5, so
        // 0.6 outward and 0.8 up.
        const Vec3 slope = (axes.side * (side * size.y) + Vec3{0, size.x * 0.5f, 0}).Normalized();
        const Vec3 e0 = side < 0 ? l0 : r0, e1 = side < 0 ? l1 : r1;
        Quad(e0, e1, t1, t0, slope, color);
    }
    for (float end : {-1.0f, 1.0f}) {
        const Vec3 n = axes.ahead * end;
        const uint32_t a = Vertex(end < 0 ? l0 : l1, n, gable);
        const uint32_t b = Vertex(end < 0 ? r0 : r1, n, gable);
        const uint32_t c = Vertex(end < 0 ? t0 : t1, n, gable);
        Facing(a, b, c, n);
    }
}

void MeshBatch::Polygon(const Vec2* corners, int count, float y, Color color) {
    const Vec3 up{0, 1, 0};
    // The first corner is read before count is looked at, so at least one is required; fewer than
    // three give no triangle.
    const uint32_t first = Vertex({corners[0].x, y, corners[0].y}, up, color);
    for (int i = 1; i < count; ++i)
        Vertex({corners[i].x, y, corners[i].y}, up, color);
    // A fan from the first corner: five corners give 0-1-2, 0-2-3 and 0-3-4. This fills the
    // outline properly only if it is convex.
    for (int i = 1; i + 1 < count; ++i) {
        const uint32_t b = first + static_cast<uint32_t>(i), c = b + 1;
        Facing(first, b, c, up);
    }
}

std::shared_ptr<const Engine::MeshGeometry> MeshBatch::Finish() {
    geometry_->UpdateBounds();
    std::shared_ptr<const Engine::MeshGeometry> done = std::move(geometry_);
    // The move leaves the pointer null, and Empty and Vertex both dereference it, so a new
    // geometry must follow at once.
    geometry_ = std::make_shared<Engine::MeshGeometry>();
    return done;
}

Engine::SceneObject* ShowBatch(Engine::World& world, const std::string& name,
                               Engine::SceneObject* parent, MeshBatch& batch,
                               const std::shared_ptr<Engine::Material>& material,
                               bool castShadows) {
    // Tested before the object is created, so an empty batch leaves nothing in the world. Callers
    // must expect null.
    if (batch.Empty())
        return nullptr;
    Engine::SceneObject& object = world.CreateObject(name, parent);
    // Puts back what Vertex subtracted: with origin x 100, a point at 105 is stored as 5 and drawn
    // at 105 in the parent.
    object.transform.SetLocalPosition(batch.Origin());
    auto& renderer = object.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = Engine::Mesh::Custom(batch.Finish());
    renderer.castShadows = castShadows;
    renderer.SetSharedMaterial(material);
    return &object;
}

}  // namespace Zelqor::Scenes
