#include "scenes/kit/town/town_builder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/physics/collider.h"
#include "scenes/kit/build/shapes.h"
#include "scenes/kit/build/shown_from_quality.h"
#include "scenes/kit/town/building_builder.h"
#include "scenes/kit/town/landmark_builder.h"
#include "scenes/kit/town/street_furniture.h"
#include "scenes/kit/town/town_areas.h"
#include "scenes/kit/town/town_palette.h"

namespace Zelqor::Scenes {

using Engine::Color;
using Engine::Mesh;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

namespace {

// Heights of the flat layers, so that no two coincide.
constexpr float kRoadTop = 0.02f;
constexpr float kGutterTop = 0.027f;
constexpr float kMarkingTop = 0.035f;
constexpr float kLawnTop = 0.03f;
constexpr float kKerbStoneWidth = 0.3f;
// The kerb stops a vehicle's body, which rides higher than any kerb stone: its collider reaches
// above a bus's floor, so a bus that runs onto it is held in the road instead of climbing over.
constexpr float kKerbBarrierHeight = 1.0f;
constexpr int kCornerSegments = 6;
constexpr float kSlab = 2.0f;
constexpr float kLampSpacing = 32.0f;
// No lamp within this many metres of a bay's centre, where the shelter and the sign stand.
constexpr float kClearOfStops = 12.0f;

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

// The builder's state: one world, one parent, the areas the still geometry is merged into.
class TownBuilder {
  public:
    TownBuilder(Engine::World& world, const Town& town, const RoadNetwork& roads,
                const std::vector<Vec2>& stopsAt)
        : world_(world), town_(town), roads_(roads), stopsAt_(stopsAt) {
        trunk_ = Engine::Material::Create("Trunk", Color::FromBytes(106, 78, 54));
        leaves_ = Engine::Material::Create("Leaves", Color::FromBytes(68, 122, 58));
        leavesLight_ = Engine::Material::Create("Leaves", Color::FromBytes(96, 146, 70));
        lawn_ = Engine::Material::Create("Lawn", town.groundColor);
    }

    BuiltTown Build() {
        root_ = &world_.CreateObject("Town");
        Ground();
        Streets();
        Junctions();
        StopLines();
        Zebras();
        Buildings();
        Landmarks();
        Trees();
        SceneObject& still = world_.CreateObject("Still geometry", root_);
        SceneObject& trim = world_.CreateObject("Window frames", root_);
        SceneObject& night = world_.CreateObject("Night lights", root_);
        areas_.Show(world_, still, trim, night);
        still.AddComponent<ShownFromQuality>().detail = &trim;
        night.SetActive(false);
        return {root_, &night};
    }

  private:
    float H() const { return roads_.HalfWidth(); }
    float P() const { return town_.roads.pavement; }
    float R() const { return town_.roads.cornerRadius; }
    float Kerb() const { return town_.roads.kerbHeight; }

    MeshBatch& Layer(Vec2 at, TownLayer layer) { return areas_.At(at, layer); }

    void Ground() {
        SceneObject& ground =
            Shape(world_, "Ground", root_, Mesh::Box({town_.groundSize.x, 1, town_.groundSize.y}),
                  {0, -0.5f, 0}, lawn_);
        ground.SetTag("Road");
        ground.AddComponent<Engine::BoxCollider>().size = {town_.groundSize.x, 1,
                                                           town_.groundSize.y};
    }

    // A pavement strip with its kerb stone on the road side. `inward` points from the road
    // edge into the pavement. Paved in slabs of two shades, with a gutter along the kerb.
    void PavementStrip(SceneObject* colliders, Vec2 edgeFrom, Vec2 edgeTo, Vec2 inward,
                       bool slabs) {
        const Vec2 along = edgeTo - edgeFrom;
        const float length = along.Length();
        if (length < 0.05f)
            return;
        const Vec2 d = along * (1 / length);
        const float yaw = HeadingOf(along);
        const Vec2 middle = (edgeFrom + edgeTo) * 0.5f;
        MeshBatch& ground = Layer(middle, TownLayer::Ground);
        const float paved = P() - kKerbStoneWidth;
        const Vec2 pavedMiddle = inward * (kKerbStoneWidth + paved * 0.5f);
        const int count = slabs ? std::max(1, static_cast<int>(std::round(length / kSlab))) : 1;
        const float slab = length / static_cast<float>(count);
        for (int i = 0; i < count; ++i) {
            const Vec2 at = edgeFrom + d * (slab * (static_cast<float>(i) + 0.5f)) + pavedMiddle;
            const bool dark = (i + static_cast<int>(std::floor(Dot(edgeFrom, {0.5f, 0.5f})))) % 2;
            ground.Flat(at, {paved, slab}, Kerb(), yaw,
                        dark ? Surface::kPavingDark : Surface::kPaving);
        }
        // The pavement's outer edge, where it steps down to the lawn.
        const Vec2 back = middle + inward * P();
        ground.Upright({back.x, Kerb() / 2, back.y}, {length, Kerb()}, HeadingOf(inward),
                       Surface::kPavingDark);
        const float stoneTop = Kerb() + 0.01f;
        const Vec2 stone = middle + inward * (kKerbStoneWidth * 0.5f);
        ground.Box({stone.x, stoneTop / 2, stone.y}, {kKerbStoneWidth, stoneTop, length}, yaw,
                   Surface::kKerb);
        const Vec2 gutter = middle - inward * 0.2f;
        ground.Flat(gutter, {0.4f, length}, kGutterTop, yaw, Surface::kGutter);
        SceneObject& barrier =
            Placed(world_, "Kerb", colliders, {stone.x, stoneTop / 2, stone.y}, yaw);
        auto& box = barrier.AddComponent<Engine::BoxCollider>();
        box.size = {kKerbStoneWidth, kKerbBarrierHeight, length};
        box.center = {0, (kKerbBarrierHeight - stoneTop) * 0.5f, 0};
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
            const Vec2 middle = a + d * (length * 0.5f);
            Layer(middle, TownLayer::Ground)
                .Flat(middle, {town_.roads.width, length}, kRoadTop, yaw, Surface::kAsphalt);
            LaneLines(s, a, d, length, yaw);
            for (float side : {1.0f, -1.0f}) {
                const Vec2 offset = right * (H() * side);
                PavementStrip(&street, a + d * reach + offset, a + d * (length - reach) + offset,
                              right * side, true);
                Lamps(a + offset, d, length, right * side, side > 0 ? 0.0f : kLampSpacing / 2);
            }
        }
    }

    // A dashed centre line along the straight part, stopping short of the junctions, where it
    // turns solid for the last metres so that a driver sees the junction coming.
    void LaneLines(int street, Vec2 a, Vec2 d, float length, float yaw) {
        const float reach = roads_.JunctionReach();
        constexpr float kSolid = 10.0f;
        const float from = reach + 1, to = length - reach - 1;
        if (to - from < 2 * kSolid + 4)
            return;
        MeshBatch& ground = Layer(a + d * (length / 2), TownLayer::Ground);
        for (float end : {from, to - kSolid}) {
            ground.Flat(a + d * (end + kSolid / 2), {0.18f, kSolid}, kMarkingTop, yaw,
                        Surface::kPaint);
        }
        for (float t = from + kSolid + 3; t + 3 < to - kSolid - 2; t += 8) {
            if (!NearAZebra(street, t + 1.5f, 4.5f))
                ground.Flat(a + d * (t + 1.5f), {0.15f, 3}, kMarkingTop, yaw, Surface::kPaint);
        }
    }

    bool NearAZebra(int street, float along, float margin) const {
        for (const Crossing& crossing : town_.roads.crossings) {
            if (crossing.street == street &&
                std::fabs(crossing.along - along) < kCrossingWidth / 2 + margin)
                return true;
        }
        return false;
    }

    // Where a lane ends at a junction of three or four streets, across it from the centre line to
    // the kerb, where the traffic stops: a solid line at traffic lights, a dashed give-way line
    // elsewhere.
    void StopLines() {
        const float across = H() - 0.5f;
        const float middle = (0.1f + H() - 0.4f) / 2 - roads_.LaneOffset();
        for (int n = 0; n < roads_.NodeCount(); ++n) {
            if (roads_.Outgoing(n).size() < 3)
                continue;
            const auto& lights = town_.roads.lights;
            const bool signalled = std::find(lights.begin(), lights.end(), n) != lights.end();
            for (const Lane out : roads_.Outgoing(n)) {
                const Lane in = RoadNetwork::Reverse(out);
                const float along = roads_.Length(in.street) - roads_.JunctionReach() - 0.3f;
                const float yaw = roads_.Yaw(in);
                MeshBatch& ground = Layer(roads_.NodePosition(n), TownLayer::Ground);
                if (signalled) {
                    ground.Flat(roads_.PointOn({in, along, middle}), {across, 0.45f}, kMarkingTop,
                                yaw, Surface::kPaint);
                    continue;
                }
                constexpr int kDashes = 6;
                const float dash = across / (kDashes * 1.6f);
                for (int k = 0; k < kDashes; ++k) {
                    const float right =
                        middle - across / 2 + dash * (0.5f + 1.6f * k) + dash * 0.3f;
                    for (float back : {0.0f, 0.6f})
                        ground.Flat(roads_.PointOn({in, along - back, right}), {dash, 0.3f},
                                    kMarkingTop, yaw, Surface::kPaint);
                }
            }
        }
    }

    // The zebra crossings of the town's data: white bars along the street from kerb to kerb.
    void Zebras() {
        constexpr float kBar = 0.5f;
        for (const Crossing& crossing : town_.roads.crossings) {
            const Lane lane{crossing.street, true};
            const Vec2 a = roads_.NodePosition(roads_.TailNode(lane));
            const Vec2 centre = a + roads_.Direction(lane) * crossing.along;
            const Vec2 right = roads_.Right(lane);
            MeshBatch& ground = Layer(centre, TownLayer::Ground);
            for (float x = -H() + 0.8f; x <= H() - 0.8f + 0.01f; x += 2 * kBar) {
                ground.Flat(centre + right * x, {kBar, kCrossingWidth}, kMarkingTop,
                            roads_.Yaw(lane), Surface::kPaint);
            }
        }
    }

    bool NearAStop(Vec2 p) const {
        for (Vec2 stop : stopsAt_) {
            if ((stop - p).Length() < kClearOfStops)
                return true;
        }
        return false;
    }

    // Lamps on one side, every so many metres along the straight part, at the kerb.
    void Lamps(Vec2 edgeStart, Vec2 d, float length, Vec2 inward, float offset) {
        const float reach = roads_.JunctionReach();
        for (float t = reach + 6 + offset; t < length - reach - 4; t += kLampSpacing) {
            const Vec2 foot = edgeStart + d * t + inward * 0.7f;
            if (!NearAStop(foot - inward * 2.5f))
                StreetLamp(areas_, foot, inward * -1, Kerb());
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
            Layer(c, TownLayer::Ground)
                .Flat(c, {town_.roads.width, town_.roads.width}, kRoadTop, 0, Surface::kAsphalt);
            bool present[4] = {false, false, false, false};
            for (Lane lane : roads_.Outgoing(n)) {
                const Vec2 d = roads_.Direction(lane);
                for (int k = 0; k < 4; ++k) {
                    if (Dot(d, axes[k]) > 0.9f)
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
                                  c + out * H() + next * toNext, out, true);
                } else if (present[(k + 1) % 4]) {
                    RoundedCorner(junction, c, out, next);
                }
            }
        }
    }

    // The corner between the streets leaving along u and v: road fills the square up to the
    // kerb's arc, the pavement follows the arc, the lawn fills its inside, and a sign names the
    // street at the corner.
    void RoundedCorner(SceneObject& junction, Vec2 node, Vec2 u, Vec2 v) {
        SceneObject& corner = world_.CreateObject("Corner", &junction);
        const Vec2 centre = node + (u + v) * (H() + R());
        Layer(node, TownLayer::Ground)
            .Flat(node + (u + v) * (H() + R() * 0.5f), {R(), R()}, kRoadTop, 0, Surface::kAsphalt);
        constexpr int kLawnCorners = 12;
        Vec2 lawn[kLawnCorners];
        for (int i = 0; i < kLawnCorners; ++i) {
            const float a = 2 * Engine::kPi * static_cast<float>(i) / kLawnCorners;
            lawn[i] = centre + Vec2{std::cos(a), std::sin(a)} * (R() - P());
        }
        Layer(node, TownLayer::Ground).Polygon(lawn, kLawnCorners, kLawnTop, town_.groundColor);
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
            PavementStrip(&corner, p0 - stretch, p1 + stretch, inward, false);
        }
        const Vec2 middle = centre - (u + v) * ((R() - 0.8f) / std::sqrt(2.0f));
        CornerSign(areas_, middle, HeadingOf(u), Kerb(), Color::FromBytes(30, 70, 130));
    }

    // The nearest street's side of a building, whether a shop front suits it there, and which
    // sides look at a street at all.
    BuildingFront FrontOf(const Building& b) const {
        constexpr float kSeenFrom = 40;
        BuildingFront front;
        for (bool& side : front.streetSides)
            side = false;
        float nearest = std::numeric_limits<float>::max();
        bool high = false;
        for (int s = 0; s < roads_.StreetCount(); ++s) {
            const Lane lane{s, true};
            const Vec2 a = roads_.NodePosition(roads_.TailNode(lane));
            const Vec2 d = roads_.Direction(lane);
            const float t = std::clamp(Dot(b.at - a, d), 0.0f, roads_.Length(s));
            const Vec2 offset = a + d * t - b.at;
            const float distance = offset.Length();
            if (distance < 0.01f)
                continue;
            const int side = SideFacing(b, offset * (1 / distance));
            const float depth = side % 2 == 0 ? b.size.z / 2 : b.size.x / 2;
            if (distance - depth < kSeenFrom)
                front.streetSides[side] = true;
            if (distance - depth < nearest) {
                nearest = distance - depth;
                front.side = side;
                high = HighStreet(s);
            }
        }
        front.streetSides[front.side] = true;
        front.shop = high && nearest - H() < 14;
        return front;
    }

    // The side of the building whose face turns most towards direction.
    static int SideFacing(const Building& b, Vec2 direction) {
        int best = 0;
        float most = -std::numeric_limits<float>::max();
        for (int side = 0; side < 4; ++side) {
            const float facing =
                Dot(HeadingVector(b.yaw + 90.0f * static_cast<float>(side)), direction);
            if (facing > most) {
                most = facing;
                best = side;
            }
        }
        return best;
    }

    // The high streets are the two that cross at the node nearest the town's middle.
    bool HighStreet(int s) const {
        int centre = 0;
        for (int n = 1; n < roads_.NodeCount(); ++n) {
            if (roads_.NodePosition(n).Length() < roads_.NodePosition(centre).Length())
                centre = n;
        }
        const Vec2 c = roads_.NodePosition(centre);
        const Vec2 a = roads_.NodePosition(town_.roads.streets[s].from);
        const Vec2 b = roads_.NodePosition(town_.roads.streets[s].to);
        return (a.x == c.x && b.x == c.x) || (a.y == c.y && b.y == c.y);
    }

    void Buildings() {
        SceneObject& group = world_.CreateObject("Buildings", root_);
        uint32_t n = 0;
        for (const Building& b : town_.buildings) {
            SceneObject& house = Placed(world_, "Building " + std::to_string(n), &group,
                                        {b.at.x, b.size.y / 2, b.at.y}, b.yaw);
            house.AddComponent<Engine::BoxCollider>().size = b.size;
            BuildBuildingLook(areas_, b, n, FrontOf(b));
            ++n;
        }
    }

    // Each landmark's look merged with its area's buildings; only its solid parts are objects.
    void Landmarks() {
        if (town_.landmarks.empty())
            return;
        SceneObject& group = world_.CreateObject("Landmarks", root_);
        for (const Landmark& landmark : town_.landmarks) {
            for (const SolidBox& box : BuildLandmarkLook(areas_, landmark)) {
                SceneObject& solid = Placed(world_, "Landmark", &group, box.centre, box.yaw);
                solid.AddComponent<Engine::BoxCollider>().size = box.size;
            }
        }
    }

    void Trees() {
        SceneObject& group = world_.CreateObject("Trees", root_);
        int n = 0;
        for (const Tree& t : town_.trees) {
            const float trunk = t.height * 0.45f;
            SceneObject& tree = Placed(world_, "Tree", &group, {t.at.x, 0, t.at.y}, 0);
            Shape(world_, "Trunk", &tree, Mesh::Cylinder(0.22f, trunk), {0, trunk / 2, 0}, trunk_);
            auto& solid = tree.AddComponent<Engine::BoxCollider>();
            solid.size = {0.5f, trunk, 0.5f};
            solid.center = {0, trunk / 2, 0};
            const float crown = t.height * 0.32f;
            Shape(world_, "Crown", &tree, Mesh::Sphere(crown), {0, t.height - crown, 0},
                  ++n % 3 == 0 ? leavesLight_ : leaves_);
        }
    }

    Engine::World& world_;
    const Town& town_;
    const RoadNetwork& roads_;
    const std::vector<Vec2>& stopsAt_;
    TownAreas areas_;
    std::shared_ptr<Engine::Material> trunk_, leaves_, leavesLight_, lawn_;
    SceneObject* root_ = nullptr;
};

}  // namespace

BuiltTown BuildTown(Engine::World& world, const Town& town, const RoadNetwork& roads,
                    const std::vector<Vec2>& stopsAt) {
    BuiltTown built;
    world.Build([&] { built = TownBuilder(world, town, roads, stopsAt).Build(); });
    return built;
}

}  // namespace Zelqor::Scenes
