// Merged geometry: every triangle faces the way its normals say, whatever the shape and its turn,
// and the vertices are kept around the batch's origin with bounds that hold them.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/kit/build/mesh_batch.h"

namespace {

using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;
using Zelqor::Scenes::MeshBatch;

struct ShapeCase {
    std::string name;
    std::function<void(MeshBatch&)> add;
    // The exact number, so a missing or doubled face is noticed even if the remaining ones point
    // the right way.
    size_t triangles;
};

class MeshBatchShapes : public ::testing::TestWithParam<ShapeCase> {};

// Adds one shape and checks the finished triangles. The batch's origin is not zero and the shapes
// are given in world coordinates close to it, so the shift to the origin is part of what is
// tested.
TEST_P(MeshBatchShapes, FaceOutwardAlongTheirNormals) {
    MeshBatch batch({10, 0, -20});
    GetParam().add(batch);
    const auto geometry = batch.Finish();
    // Ends the test on a mismatch; with no triangles at all the loop below would pass without
    // checking anything.
    ASSERT_EQ(geometry->TriangleCount(), GetParam().triangles);
    ASSERT_EQ(geometry->colors.size(), geometry->positions.size());
    for (size_t t = 0; t < geometry->indices.size(); t += 3) {
        const uint32_t a = geometry->indices[t], b = geometry->indices[t + 1],
                       c = geometry->indices[t + 2];
        const auto& p = geometry->positions;
        // The cross product points to the side from which the corners a, b, c are wound, so only
        // its sign against the normal matters. A triangle without area gives 0 and fails as well.
        const Vec3 facing = Vec3::Cross(p[b] - p[a], p[c] - p[a]);
        EXPECT_GT(Vec3::Dot(facing, geometry->normals[a]), 0) << GetParam().name << " " << t / 3;
        EXPECT_NEAR(geometry->normals[a].Length(), 1.0f, 1e-4f);
    }
}

const Color kGrey{0.5f, 0.5f, 0.5f, 1};
// Convex, with the corners listed in order around the edge.
const Vec2 kPentagon[] = {{12, -20}, {11, -19}, {9, -19}, {8, -20}, {10, -22}};

// A box has two triangles for each of its five faces, or six faces with the bottom: 10 or 12. The
// roof has two slopes of two and two gable ends of one, and five corners make a polygon of three.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshBatchShapes,
    ::testing::Values(ShapeCase{"Box",
                                [](MeshBatch& b) {
                                    b.Box({10, 1, -20}, {2, 2, 4}, 0, kGrey);
                                },
                                10},
                      ShapeCase{"TurnedBoxWithBottom",
                                [](MeshBatch& b) {
                                    b.Box({10, 1, -20}, {2, 1, 4}, 37, kGrey, true);
                                },
                                12},
                      ShapeCase{"Flat",
                                [](MeshBatch& b) {
                                    b.Flat({10, -20}, {3, 1}, 0.1f, 120, kGrey);
                                },
                                2},
                      ShapeCase{"Upright",
                                [](MeshBatch& b) {
                                    b.Upright({10, 2, -20}, {1.2f, 1.5f}, 250, kGrey);
                                },
                                2},
                      ShapeCase{"GableRoof",
                                [](MeshBatch& b) {
                                    b.GableRoof({10, 6, -20}, {8, 3, 12}, 15, kGrey, kGrey);
                                },
                                6},
                      ShapeCase{"Polygon",
                                [](MeshBatch& b) { b.Polygon(kPentagon, 5, 0.2f, kGrey); }, 3}),
    [](const auto& info) { return info.param.name; });

// Fills the same batch twice: once to look at the geometry, then again to show it in a world.
TEST(MeshBatch, KeepsItsVerticesAroundItsOriginAndStartsAfreshAfterFinishing) {
    MeshBatch batch({100, 0, 50});
    batch.Box({103, 1, 54}, {2, 2, 2}, 0, kGrey);
    const auto geometry = batch.Finish();
    float most = 0;
    for (const Vec3& p : geometry->positions) {
        most = std::max(most, p.Length());
        // The box is centred 3 m along x and 4 m along z from the origin and reaches 1 m each way;
        // the extra centimetre is for rounding.
        EXPECT_LT(std::fabs(p.x - 3), 1.01f);
        EXPECT_LT(std::fabs(p.z - 4), 1.01f);
    }
    // The radius is measured from the batch's origin and not from the middle of the shape.
    EXPECT_FLOAT_EQ(geometry->boundingRadius, most);
    EXPECT_TRUE(batch.Empty());

    Engine::World world;
    batch.Box({101, 1, 50}, {1, 1, 1}, 0, kGrey);
    auto material = Engine::Material::Create("Town");
    Engine::SceneObject* shown =
        Zelqor::Scenes::ShowBatch(world, "Area", nullptr, batch, material, false);
    ASSERT_NE(shown, nullptr);
    // Finishing emptied the batch but kept its origin, which becomes the object's position and
    // puts the shifted vertices back in place.
    EXPECT_EQ(shown->transform.Position(), (Vec3{100, 0, 50}));
    const auto* renderer = shown->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(renderer->mesh.shape, Engine::MeshShape::Custom);
    EXPECT_FALSE(renderer->castShadows);
    // The call before used up the batch, so there is nothing left to show and no object is made.
    EXPECT_EQ(Zelqor::Scenes::ShowBatch(world, "Empty", nullptr, batch, material, true), nullptr);
}

}  // namespace
