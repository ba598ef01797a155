#include "scenes/kit/town/town_builder.h"

#include <cmath>
#include <string>

#include "platform/physics/collider.h"
#include "scenes/kit/build/shapes.h"

namespace Zelqor::Scenes {

using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Heights of the flat layers, so that no two coincide.
constexpr float kRoadTop = 0.02f;
constexpr float kMarkingTop = 0.035f;
constexpr float kLawnTop = 0.03f;
constexpr float kKerbStoneWidth = 0.3f;
// The kerb stops a vehicle's body, which rides higher than any kerb stone: its collider reaches
// above a bus's floor, so a bus that runs onto it is held in the road instead of climbing over.
constexpr float kKerbBarrierHeight = 1.0f;
constexpr int kCornerSegments = 6;

struct Materials {
    std::shared_ptr<Engine::Material> road =
        Engine::Material::Create("Road", Engine::Color::FromBytes(66, 68, 74));
    std::shared_ptr<Engine::Material> pavement =
        Engine::Material::Create("Pavement", Engine::Color::FromBytes(176, 172, 164));
    std::shared_ptr<Engine::Material> kerb =
        Engine::Material::Create("Kerb", Engine::Color::FromBytes(214, 212, 204));
    std::shared_ptr<Engine::Material> line =
        Engine::Material::Create("Centre line", Engine::Color::FromBytes(236, 232, 214));
    std::shared_ptr<Engine::Material> trunk =
        Engine::Material::Create("Trunk", Engine::Color::FromBytes(106, 78, 54));
    std::shared_ptr<Engine::Material> leaves =
        Engine::Material::Create("Leaves", Engine::Color::FromBytes(68, 122, 58));
    std::shared_ptr<Engine::Material> leavesLight =
        Engine::Material::Create("Leaves", Engine::Color::FromBytes(96, 146, 70));
    std::shared_ptr<Engine::Material> roof =
        Engine::Material::Create("Roof", Engine::Color::FromBytes(84, 84, 90));
    std::shared_ptr<Engine::Material> windows =
        Engine::Material::Create("Windows", Engine::Color::FromBytes(58, 78, 98));
    std::shared_ptr<Engine::Material> lawn;
};

// The builder's state: one world, one parent, one set of materials.
class TownBuilder {
  public:
    TownBuilder(Engine::World& world, const Town& town, const RoadNetwork& roads)
        : world_(world), town_(town), roads_(roads) {
        materials_.lawn = Engine::Material::Create("Lawn", town.groundColor);
    }

    SceneObject& Build() {
        root_ = &world_.CreateObject("Town");
        Ground();
        Streets();
        Junctions();
        Buildings();
        Trees();
        return *root_;
    }

  private:
    float H() const { return roads_.HalfWidth(); }
    float P() const { return town_.roads.pavement; }
    float R() const { return town_.roads.cornerRadius; }
    float Kerb() const { return town_.roads.kerbHeight; }

    SceneObject& Flat(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size,
                      float top, float thickness, const std::shared_ptr<Engine::Material>& m,
                      float yaw = 0) {
        return Shape(world_, name, parent, Mesh::Box({size.x, thickness, size.y}),
                     {centre.x, top - thickness / 2, centre.y}, m, yaw);
    }

    void Ground() {
        SceneObject& ground =
            Shape(world_, "Ground", root_, Mesh::Box({town_.groundSize.x, 1, town_.groundSize.y}),
                  {0, -0.5f, 0}, materials_.lawn);
        ground.SetTag("Road");
        ground.AddComponent<Engine::BoxCollider>().size = {town_.groundSize.x, 1,
                                                           town_.groundSize.y};
    }

    // A pavement strip with its kerb stone on the road side. `inward` points from the road
    // edge into the pavement.
    void PavementStrip(SceneObject* parent, Vec2 edgeFrom, Vec2 edgeTo, Vec2 inward) {
        const Vec2 along = edgeTo - edgeFrom;
        const float length = along.Length();
        if (length < 0.05f)
            return;
        const float yaw = HeadingOf(along);
        const Vec2 middle = (edgeFrom + edgeTo) * 0.5f;
        Flat("Pavement", parent, middle + inward * (P() * 0.5f), {P(), length}, Kerb(), Kerb(),
             materials_.pavement, yaw);
        const float stoneTop = Kerb() + 0.01f;
        SceneObject& stone =
            Flat("Kerb", parent, middle + inward * (kKerbStoneWidth * 0.5f),
                 {kKerbStoneWidth, length}, stoneTop, stoneTop, materials_.kerb, yaw);
        auto& barrier = stone.AddComponent<Engine::BoxCollider>();
        barrier.size = {kKerbStoneWidth, kKerbBarrierHeight, length};
        barrier.center = {0, (kKerbBarrierHeight - stoneTop) * 0.5f, 0};
    }

    void Streets() {
        const float reach = roads_.JunctionReach();
        for (int s = 0; s < roads_.StreetCount(); ++s) {
            const Lane lane{s, true};
            const Vec2 a = roads_.NodePosition(roads_.TailNode(lane));
            const Vec2 d = roads_.Direction(lane);
            const Vec2 right = roads_.Right(lane);
            const float length = roads_.Length(s);
            const float yaw = roads_.Yaw(lane);
            const auto& from = town_.roads.nodes[town_.roads.streets[s].from].id;
            const auto& to = town_.roads.nodes[town_.roads.streets[s].to].id;
            SceneObject& street = world_.CreateObject("Street " + from + "-" + to, root_);
            Flat("Road", &street, a + d * (length * 0.5f), {town_.roads.width, length}, kRoadTop,
                 0.1f, materials_.road, yaw);
            // A dashed centre line along the straight part.
            for (float t = reach + 2; t + 3 < length - reach; t += 8)
                Flat("Centre line", &street, a + d * (t + 1.5f), {0.2f, 3}, kMarkingTop, 0.01f,
                     materials_.line, yaw);
            for (float side : {1.0f, -1.0f}) {
                const Vec2 offset = right * (H() * side);
                PavementStrip(&street, a + d * reach + offset, a + d * (length - reach) + offset,
                              right * side);
            }
        }
    }

    // The node's square of road, and around it per quadrant either a rounded kerb (streets on
    // both sides) or the pavement carried straight across where a street is missing.
    void Junctions() {
        const Vec2 axes[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        for (int n = 0; n < roads_.NodeCount(); ++n) {
            const Vec2 c = roads_.NodePosition(n);
            SceneObject& junction =
                world_.CreateObject("Junction " + town_.roads.nodes[n].id, root_);
            Flat("Road", &junction, c, {town_.roads.width, town_.roads.width}, kRoadTop, 0.1f,
                 materials_.road);
            bool present[4] = {false, false, false, false};
            for (Lane lane : roads_.Outgoing(n)) {
                const Vec2 d = roads_.Direction(lane);
                for (int k = 0; k < 4; ++k) {
                    if (d.x * axes[k].x + d.y * axes[k].y > 0.9f)
                        present[k] = true;
                }
            }
            for (int k = 0; k < 4; ++k) {
                const Vec2 out = axes[k];
                const Vec2 next = axes[(k + 1) % 4];
                const Vec2 prev = axes[(k + 3) % 4];
                if (!present[k]) {
                    // The kerb runs straight across the mouth of the missing street.
                    const float toNext = present[(k + 1) % 4] ? roads_.JunctionReach() : H() + P();
                    const float toPrev = present[(k + 3) % 4] ? roads_.JunctionReach() : H() + P();
                    PavementStrip(&junction, c + out * H() + prev * toPrev,
                                  c + out * H() + next * toNext, out);
                } else if (present[(k + 1) % 4]) {
                    RoundedCorner(junction, c, out, next);
                }
            }
        }
    }

    // The corner between the streets leaving along u and v: road fills the square up to the
    // kerb's arc, the pavement follows the arc, the lawn fills its inside.
    void RoundedCorner(SceneObject& parent, Vec2 node, Vec2 u, Vec2 v) {
        const Vec2 centre = node + (u + v) * (H() + R());
        Flat("Road", &parent, node + (u + v) * (H() + R() * 0.5f), {R(), R()}, kRoadTop, 0.1f,
             materials_.road);
        Shape(world_, "Lawn", &parent, Mesh::Cylinder(R() - P(), 0.02f),
              {centre.x, kLawnTop - 0.01f, centre.y}, materials_.lawn);
        // The arc runs from the point on u's kerb towards v's, around centre.
        const float a0 = std::atan2(-v.y, -v.x);
        const float a1 = std::atan2(-u.y, -u.x);
        float sweep = a1 - a0;
        while (sweep > Engine::kPi)
            sweep -= 2 * Engine::kPi;
        while (sweep < -Engine::kPi)
            sweep += 2 * Engine::kPi;
        for (int i = 0; i < kCornerSegments; ++i) {
            const float t0 = a0 + sweep * static_cast<float>(i) / kCornerSegments;
            const float t1 = a0 + sweep * static_cast<float>(i + 1) / kCornerSegments;
            const Vec2 p0 = centre + Vec2{std::cos(t0), std::sin(t0)} * R();
            const Vec2 p1 = centre + Vec2{std::cos(t1), std::sin(t1)} * R();
            const float mid = (t0 + t1) * 0.5f;
            const Vec2 inward = Vec2{-std::cos(mid), -std::sin(mid)};
            // Segments a little longer than their chord, so the ring shows no gaps.
            const Vec2 stretch = (p1 - p0) * 0.08f;
            PavementStrip(&parent, p0 - stretch, p1 + stretch, inward);
        }
    }

    void Buildings() {
        SceneObject& group = world_.CreateObject("Buildings", root_);
        int n = 0;
        for (const Building& b : town_.buildings) {
            auto wall = Engine::Material::Create("Wall", b.color);
            SceneObject& house =
                Shape(world_, "Building " + std::to_string(n++), &group, Mesh::Box(b.size),
                      {b.at.x, b.size.y / 2, b.at.y}, wall, b.yaw);
            house.AddComponent<Engine::BoxCollider>().size = b.size;
            Shape(world_, "Roof", &house, Mesh::Box({b.size.x + 0.4f, 0.5f, b.size.z + 0.4f}),
                  {0, b.size.y / 2 + 0.25f, 0}, materials_.roof);
            // Bands of windows on every floor, on all four sides.
            for (float y = 2.2f; y < b.size.y - 1.2f; y += 3.0f) {
                Shape(world_, "Windows", &house,
                      Mesh::Box({b.size.x + 0.06f, 1.2f, b.size.z * 0.8f}),
                      {0, y - b.size.y / 2, 0}, materials_.windows);
                Shape(world_, "Windows", &house,
                      Mesh::Box({b.size.x * 0.8f, 1.2f, b.size.z + 0.06f}),
                      {0, y - b.size.y / 2, 0}, materials_.windows);
            }
        }
    }

    void Trees() {
        SceneObject& group = world_.CreateObject("Trees", root_);
        int n = 0;
        for (const Tree& t : town_.trees) {
            const float trunk = t.height * 0.45f;
            SceneObject& tree = Placed(world_, "Tree", &group, {t.at.x, 0, t.at.y}, 0);
            Shape(world_, "Trunk", &tree, Mesh::Cylinder(0.22f, trunk), {0, trunk / 2, 0},
                  materials_.trunk);
            auto& solid = tree.AddComponent<Engine::BoxCollider>();
            solid.size = {0.5f, trunk, 0.5f};
            solid.center = {0, trunk / 2, 0};
            const float crown = t.height * 0.32f;
            Shape(world_, "Crown", &tree, Mesh::Sphere(crown), {0, t.height - crown, 0},
                  ++n % 3 == 0 ? materials_.leavesLight : materials_.leaves);
        }
    }

    Engine::World& world_;
    const Town& town_;
    const RoadNetwork& roads_;
    Materials materials_;
    SceneObject* root_ = nullptr;
};

}  // namespace

SceneObject& BuildTown(Engine::World& world, const Town& town, const RoadNetwork& roads) {
    SceneObject* root = nullptr;
    world.Build([&] { root = &TownBuilder(world, town, roads).Build(); });
    return *root;
}

}  // namespace Zelqor::Scenes
