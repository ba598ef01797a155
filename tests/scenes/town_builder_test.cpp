// The town as built from its data: solid where it should be, and clear along every route.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kit/data/game_data_loader.h"
#include "scenes/kit/town/road_network.h"
#include "scenes/kit/town/route_planner.h"
#include "scenes/kit/town/town_builder.h"

namespace {

using namespace Zelqor::Scenes;
using Engine::Vec3;

struct Obstacle {
    Vec3 centre;
    Vec3 halfSize;  // of the world-aligned box around it
    bool kerb = false;
};

class TownBuilt : public ::testing::Test {
  protected:
    GameData data = LoadGameData(DefaultAssetsFolder());
    RoadNetwork roads{data.town.roads};
    Engine::World world;
    Engine::SceneObject* town = nullptr;

    void SetUp() override { town = BuildTown(world, data.town, roads).root; }

    // The corners whose kerb stones are laid round an arc, one object each under a junction.
    int RoundedCorners() const {
        int corners = 0;
        for (size_t i = 0; i < town->ChildCount(); ++i) {
            const Engine::SceneObject& junction = town->Child(i);
            for (size_t j = 0; j < junction.ChildCount(); ++j)
                corners += junction.Child(j).Name() == "Corner";
        }
        return corners;
    }

    std::vector<Obstacle> SolidObstacles() const {
        std::vector<Obstacle> found;
        for (auto* box : world.FindAllOfType<Engine::BoxCollider>()) {
            if (box->isTrigger || box->Object().CompareTag("Road"))
                continue;
            const auto& t = box->Object().transform;
            const Vec3 x = t.Right() * (box->size.x / 2);
            const Vec3 z = t.Forward() * (box->size.z / 2);
            found.push_back({t.Position() + t.Rotation() * box->center,
                             {std::fabs(x.x) + std::fabs(z.x), box->size.y / 2,
                              std::fabs(x.z) + std::fabs(z.z)},
                             box->Object().Name() == "Kerb"});
        }
        return found;
    }
};

TEST_F(TownBuilt, TheGroundTheBuildingsAndTheTreesAreSolid) {
    Engine::SceneObject* ground = town->FindChild("Ground");
    ASSERT_NE(ground, nullptr);
    EXPECT_TRUE(ground->CompareTag("Road"));
    ASSERT_NE(ground->GetComponent<Engine::BoxCollider>(), nullptr);
    const auto solid = SolidObstacles();
    const auto kerbs = std::count_if(solid.begin(), solid.end(), [](auto& o) { return o.kerb; });
    Engine::SceneObject* landmarks = town->FindChild("Landmarks");
    ASSERT_NE(landmarks, nullptr);
    EXPECT_GE(landmarks->ChildCount(), data.town.landmarks.size());
    EXPECT_EQ(solid.size() - kerbs,
              data.town.buildings.size() + data.town.trees.size() + landmarks->ChildCount());
    // Every building stands on the ground with its own size.
    Engine::SceneObject* buildings = town->FindChild("Buildings");
    ASSERT_NE(buildings, nullptr);
    ASSERT_EQ(buildings->ChildCount(), data.town.buildings.size());
    for (size_t i = 0; i < data.town.buildings.size(); ++i) {
        const auto& b = data.town.buildings[i];
        auto& object = buildings->Child(i);
        EXPECT_EQ(object.GetComponent<Engine::BoxCollider>()->size, b.size);
        EXPECT_FLOAT_EQ(object.transform.Position().y, b.size.y / 2);
    }
}

// A bus's body rides above the kerb stones, so a kerb's collider reaches above its floor: a bus
// that runs onto one is held in the road instead of climbing onto the pavement.
// The still town is merged area by area: more buildings make bigger meshes, not more objects
// for the renderer to go through, and the night's lights stay off until the hour lights them.
TEST_F(TownBuilt, MoreBuildingsAddNoObjectsToDraw) {
    auto drawn = [](const Engine::World& w) {
        return w.FindAllOfType<Engine::MeshRenderer>().size();
    };
    Town crowded = data.town;
    for (const Building& b : data.town.buildings) {
        Building copy = b;
        copy.at = copy.at + Engine::Vec2{1, 1};
        crowded.buildings.push_back(copy);
    }
    Engine::World other;
    const BuiltTown built = BuildTown(other, crowded, roads);
    EXPECT_EQ(drawn(other), drawn(world));
    ASSERT_NE(built.nightLights, nullptr);
    EXPECT_FALSE(built.nightLights->ActiveSelf());
    EXPECT_GT(built.nightLights->ChildCount(), 0u);
}

// The landmarks are merged into their areas' batches like the buildings: they make the meshes
// bigger, not the number of objects to draw.
TEST_F(TownBuilt, LandmarksAddVerticesButNoObjectsToDraw) {
    auto measure = [](const Engine::World& w) {
        std::pair<size_t, size_t> drawnAndVertices{0, 0};
        for (const auto* renderer : w.FindAllOfType<Engine::MeshRenderer>()) {
            ++drawnAndVertices.first;
            if (renderer->mesh.geometry)
                drawnAndVertices.second += renderer->mesh.geometry->positions.size();
        }
        return drawnAndVertices;
    };
    ASSERT_FALSE(data.town.landmarks.empty());
    Town bare = data.town;
    bare.landmarks.clear();
    Engine::World other;
    BuildTown(other, bare, roads);
    const auto with = measure(world), without = measure(other);
    EXPECT_EQ(with.first, without.first);
    EXPECT_GT(with.second, without.second);
}

TEST_F(TownBuilt, EveryKerbIsABarrierAboveABusFloor) {
    int kerbs = 0;
    for (auto* box : world.FindAllOfType<Engine::BoxCollider>()) {
        if (box->Object().Name() != "Kerb")
            continue;
        ++kerbs;
        EXPECT_FALSE(box->isTrigger);
        const auto& t = box->Object().transform;
        const float bottom = t.Position().y + box->center.y - box->size.y / 2;
        const float top = bottom + box->size.y;
        EXPECT_NEAR(bottom, 0.0f, 0.02f);
        EXPECT_GT(top, 0.8f);
    }
    // Two per street and six round each corner, at least.
    EXPECT_GE(kerbs, 2 * roads.StreetCount() + 6 * RoundedCorners());
}

TEST_F(TownBuilt, NothingSolidStandsWithinReachOfAnyDrivingLine) {
    const auto obstacles = SolidObstacles();
    // Half a bus and its mirrors, and a little more; a kerb needs only half a bus's width, as
    // every bay lies along one.
    constexpr float kClearance = 2.5f;
    constexpr float kKerbClearance = 1.3f;
    auto check = [&](const LevelData& level, const std::string& name) {
        const auto way = FindWay(roads, roads.BaySpot(data.Stop(level.start).spot),
                                 roads.BaySpot(data.Stop(level.end).spot));
        ASSERT_TRUE(way) << name;
        for (Engine::Vec2 p : DrivingLine(roads, *way).Sample(2.0f)) {
            for (const Obstacle& o : obstacles) {
                const float clearance = o.kerb ? kKerbClearance : kClearance;
                const bool near = std::fabs(p.x - o.centre.x) < o.halfSize.x + clearance &&
                                  std::fabs(p.y - o.centre.z) < o.halfSize.z + clearance;
                ASSERT_FALSE(near) << name << ": something solid at " << o.centre.x << ", "
                                   << o.centre.z << " next to the line at " << p.x << ", " << p.y;
            }
        }
    };
    for (size_t i = 0; i < data.levels.size(); ++i)
        check(data.levels[i], "level " + std::to_string(i + 1));
    for (const auto& trip : data.trips)
        check(trip, "trip " + trip.id);
}

TEST_F(TownBuilt, EveryCornerOfTwoStreetsHasARoundedKerb) {
    // One per pair of streets leaving a node at right angles: four at a crossing, two at a
    // T-junction, one at a bend.
    int expected = 0;
    for (int n = 0; n < roads.NodeCount(); ++n) {
        const auto& out = roads.Outgoing(n);
        for (size_t i = 0; i < out.size(); ++i) {
            for (size_t j = i + 1; j < out.size(); ++j) {
                const auto a = roads.Direction(out[i]), b = roads.Direction(out[j]);
                expected += std::fabs(a.x * b.x + a.y * b.y) < 0.1f;
            }
        }
    }
    EXPECT_EQ(RoundedCorners(), expected);
}

}  // namespace
