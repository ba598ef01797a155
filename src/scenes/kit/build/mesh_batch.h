// Collects coloured boxes, flat quads and gable roofs into one geometry, in the coordinates of
// the object that will draw it: the town merges what stands still in an area this way, so that
// a façade's frames and sills cost the renderer vertices, not objects.
#pragma once

#include <memory>
#include <string>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/render/material.h"
#include "platform/render/mesh_geometry.h"

namespace Zelqor::Scenes {

class MeshBatch {
  public:
    // Positions are given in the parent's coordinates; the geometry is kept around origin, where
    // the object showing it will stand, so that its bounds stay tight.
    explicit MeshBatch(Engine::Vec3 origin = {}) : origin_(origin) {}
    Engine::Vec3 Origin() const { return origin_; }

    // A box centred on centre, turned yaw degrees about y (0 keeps its depth along +z). Its
    // bottom is left out unless asked for: most boxes stand on something.
    void Box(Engine::Vec3 centre, Engine::Vec3 size, float yaw, Engine::Color color,
             bool bottom = false);
    // A rectangle facing up at height y, centred on centre (x, z), size (width, depth).
    void Flat(Engine::Vec2 centre, Engine::Vec2 size, float y, float yaw, Engine::Color color);
    // A rectangle standing upright, facing along the heading yaw: width along its face, height
    // up, its centre at centre.
    void Upright(Engine::Vec3 centre, Engine::Vec2 size, float yaw, Engine::Color color);
    // A gable roof over a footprint of size (x, z) on a wall top at centre.y, rising by height to
    // a ridge along z; the gable ends are coloured gable, the slopes color.
    void GableRoof(Engine::Vec3 centre, Engine::Vec3 size, float yaw, Engine::Color color,
                   Engine::Color gable);
    // A convex polygon facing up at height y, corners counter-clockwise seen from above.
    void Polygon(const Engine::Vec2* corners, int count, float y, Engine::Color color);

    bool Empty() const { return geometry_->indices.empty(); }
    // The geometry made so far, with its bounds; the batch starts empty again.
    std::shared_ptr<const Engine::MeshGeometry> Finish();

  private:
    uint32_t Vertex(Engine::Vec3 p, Engine::Vec3 n, Engine::Color c);
    void Triangle(uint32_t a, uint32_t b, uint32_t c);
    // The triangle turned so that it faces along outward.
    void Facing(uint32_t a, uint32_t b, uint32_t c, Engine::Vec3 outward);
    void Quad(Engine::Vec3 a, Engine::Vec3 b, Engine::Vec3 c, Engine::Vec3 d, Engine::Vec3 normal,
              Engine::Color color);
    Engine::Vec3 origin_;
    std::shared_ptr<Engine::MeshGeometry> geometry_ = std::make_shared<Engine::MeshGeometry>();
};

// Shows a finished batch under parent at the batch's origin, drawn with material (white keeps
// the vertices' colours); none when the batch is empty.
Engine::SceneObject* ShowBatch(Engine::World& world, const std::string& name,
                               Engine::SceneObject* parent, MeshBatch& batch,
                               const std::shared_ptr<Engine::Material>& material, bool castShadows);

}  // namespace Zelqor::Scenes
