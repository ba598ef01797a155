#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "runtime/geometry/mesh_data.h"
#include "runtime/math/mat4.h"
#include "runtime/render/level_of_detail.h"
#include "runtime/render/still_casters.h"
#include "runtime/render/view_math.h"

namespace Engine::Runtime {
namespace {

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(RuntimeMat4, PlacementMatchesTheSceneTransform) {
    const Quat r = Quat::Euler(10, 35, -5);
    const Mat4 m = Mat4::FromTRS({1, 2, 3}, r, {2, 3, 4});
    const Vec3 local{0.5f, -1, 2};
    ExpectNear(m.TransformPoint(local), Vec3{1, 2, 3} + r * (local * Vec3{2, 3, 4}));
    ExpectNear((m * m.Inverse()).TransformPoint({4, 5, 6}), {4, 5, 6});
}

TEST(RuntimeMat4, ViewLooksDownTheCameraForwardAxis) {
    const Quat r = Quat::Euler(0, 90, 0);  // facing +x
    const Mat4 view = Mat4::View({10, 1, 0}, r);
    // A point ahead of the camera lands on GL's -z axis, a point to its right on +x.
    ExpectNear(view.TransformPoint({15, 1, 0}), {0, 0, -5});
    ExpectNear(view.TransformPoint({10, 1, -2}), {2, 0, 0});
    ExpectNear(view.TransformPoint({10, 4, 0}), {0, 3, 0});
    // LookAt agrees with View for the same eye and heading.
    const Mat4 look = Mat4::LookAt({10, 1, 0}, {11, 1, 0}, {0, 1, 0});
    ExpectNear(look.TransformPoint({15, 1, -2}), view.TransformPoint({15, 1, -2}));
}

TEST(RuntimeMat4, ProjectionsMapNearAndFarToTheDepthRange) {
    const Mat4 p = Mat4::Perspective(60, 16.0f / 9.0f, 0.5f, 200);
    EXPECT_NEAR(p.Project({0, 0, -0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(p.Project({0, 0, -200}).z, 1, 1e-3f);
    const Mat4 o = Mat4::Orthographic(10, 2, 1, 101);
    ExpectNear(o.Project({20, 10, -1}), {1, 1, -1});
    ExpectNear(o.Project({-20, -10, -101}), {-1, -1, 1});
}

// Every mesh is closed where it should be, winds its triangles outwards and has unit normals;
// the renderer culls by winding, so a wrong turn would make faces vanish.
TEST(RuntimeMeshes, WindOutwardsWithUnitNormalsAndExpectedSize) {
    struct Case {
        const char* name;
        MeshData mesh;
        Vec3 halfExtent;
        bool closed;
    };
    Case cases[] = {{"box", MakeBox(), {0.5f, 0.5f, 0.5f}, true},
                    {"plane", MakePlane(), {0.5f, 0, 0.5f}, false},
                    {"cylinder", MakeCylinder(), {0.5f, 0.5f, 0.5f}, true},
                    {"coarse cylinder", MakeCylinder(8), {0.5f, 0.5f, 0.5f}, true},
                    {"sphere", MakeSphere(), {0.5f, 0.5f, 0.5f}, true},
                    {"coarse sphere", MakeSphere(8), {0.5f, 0.5f, 0.5f}, true}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_GT(c.mesh.TriangleCount(), 0u);
        Vec3 extent{};
        for (size_t i = 0; i < c.mesh.positions.size(); ++i) {
            EXPECT_NEAR(c.mesh.normals[i].Length(), 1, 1e-4f);
            extent.x = std::max(extent.x, std::fabs(c.mesh.positions[i].x));
            extent.y = std::max(extent.y, std::fabs(c.mesh.positions[i].y));
            extent.z = std::max(extent.z, std::fabs(c.mesh.positions[i].z));
        }
        ExpectNear(extent, c.halfExtent, 1e-4f);
        // Each face turns the same way as its vertex normals, so its front is outside.
        for (size_t t = 0; t < c.mesh.TriangleCount(); ++t) {
            const uint32_t a = c.mesh.indices[t * 3], b = c.mesh.indices[t * 3 + 1],
                           d = c.mesh.indices[t * 3 + 2];
            const Vec3 face = Vec3::Cross(c.mesh.positions[b] - c.mesh.positions[a],
                                          c.mesh.positions[d] - c.mesh.positions[a]);
            const Vec3 normals = c.mesh.normals[a] + c.mesh.normals[b] + c.mesh.normals[d];
            EXPECT_GT(Vec3::Dot(face, normals), 0) << "triangle " << t;
        }
        if (!c.closed)
            continue;
        // A closed surface: every edge is shared by exactly one triangle on each side.
        std::map<std::tuple<int, int, int, int, int, int>, int> edges;
        auto key = [](Vec3 p) {
            return std::tuple<int, int, int>(static_cast<int>(std::lround(p.x * 1e4f)),
                                             static_cast<int>(std::lround(p.y * 1e4f)),
                                             static_cast<int>(std::lround(p.z * 1e4f)));
        };
        for (size_t t = 0; t < c.mesh.TriangleCount(); ++t) {
            for (int e = 0; e < 3; ++e) {
                auto [ax, ay, az] = key(c.mesh.positions[c.mesh.indices[t * 3 + e]]);
                auto [bx, by, bz] = key(c.mesh.positions[c.mesh.indices[t * 3 + (e + 1) % 3]]);
                edges[{ax, ay, az, bx, by, bz}] += 1;
            }
        }
        for (const auto& [edge, count] : edges) {
            auto [ax, ay, az, bx, by, bz] = edge;
            auto back = edges.find({bx, by, bz, ax, ay, az});
            ASSERT_NE(back, edges.end()) << "an open edge";
            EXPECT_EQ(back->second, count);
        }
    }
}

TEST(RuntimeLevelOfDetail, FewerFacetsOnlyWhereTheOutlineMovesLessThanHalfAPixel) {
    const struct {
        MeshKey mesh;
        float radiusInPixels;
    } cases[] = {
        {{MeshShape::Sphere, 24}, 400}, {{MeshShape::Sphere, 24}, 60},
        {{MeshShape::Sphere, 24}, 20},  {{MeshShape::Sphere, 24}, 4},
        {{MeshShape::Sphere, 10}, 1},   {{MeshShape::Cylinder, 24}, 30},
        {{MeshShape::Cylinder, 24}, 2}, {{MeshShape::Box, 24}, 1},
        {{MeshShape::Plane, 24}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.mesh.shape) << " " << c.mesh.segments
                                        << " at " << c.radiusInPixels);
        const MeshKey drawn = DetailFor(c.mesh, c.radiusInPixels);
        EXPECT_EQ(drawn.shape, c.mesh.shape);
        EXPECT_LE(drawn.segments, c.mesh.segments);
        if (drawn.segments < c.mesh.segments) {
            EXPECT_LE(c.radiusInPixels * FacetInset(drawn.shape, drawn.segments),
                      kMostOutlineError);
        }
    }
    // Far and small, a tree's crown is a coarse ball; near and large it keeps every facet.
    EXPECT_EQ(DetailFor({MeshShape::Sphere, 24}, 3).segments, 8);
    EXPECT_EQ(DetailFor({MeshShape::Sphere, 24}, 400).segments, 24);
    EXPECT_EQ(DetailFor({MeshShape::Box, 24}, 1), (MeshKey{MeshShape::Box, 24}));
}

TEST(RuntimeStillCasters, OnlyWhatKeepsStillForAWhileJoinsTheKeptShadowMap) {
    auto at = [](float x) {
        DrawItem item;
        item.model = Mat4::FromTRS({x, 0, 0}, {}, {1, 2, 1});
        return item;
    };
    const DrawItem house = at(-10);
    StillCasters casters;
    int houseStill = 0, busStill = 0, steppedStill = 0, stoppedStill = 0;
    for (int frame = 0; frame < 3 * StillCasters::kStillFrames; ++frame) {
        casters.NextFrame();
        houseStill += casters.SeenStill(CasterKey(house)) ? 1 : 0;
        // Driving: somewhere else every frame.
        busStill += casters.SeenStill(CasterKey(at(0.2f * static_cast<float>(frame)))) ? 1 : 0;
        // Moved by physics steps that skip a frame now and then: still for a frame or two.
        steppedStill +=
            casters.SeenStill(CasterKey(at(50 + static_cast<float>(frame / 3)))) ? 1 : 0;
        // Stops after the first third of the run.
        const float stop = static_cast<float>(std::min(frame, StillCasters::kStillFrames));
        stoppedStill += casters.SeenStill(CasterKey(at(100 + stop))) ? 1 : 0;
    }
    EXPECT_EQ(houseStill, 2 * StillCasters::kStillFrames + 1);
    EXPECT_EQ(busStill, 0);
    EXPECT_EQ(steppedStill, 0);
    EXPECT_EQ(stoppedStill, StillCasters::kStillFrames + 1);
    // A different mesh in the same place casts a different shadow.
    DrawItem ball = house;
    ball.mesh = {MeshShape::Sphere, 24};
    EXPECT_NE(CasterKey(ball), CasterKey(house));
    // Unseen for a frame, it starts counting again.
    casters.NextFrame();
    casters.NextFrame();
    EXPECT_FALSE(casters.SeenStill(CasterKey(house)));
}

TEST(RuntimeViewMath, AFixedAspectIsKeptWithBarsInsteadOfStretching) {
    View view;
    PixelViewport v = ViewportFor(view, 1280, 960);
    EXPECT_EQ(v.width, 1280);
    EXPECT_EQ(v.height, 960);
    view.aspect = 16.0f / 9.0f;
    v = ViewportFor(view, 1280, 960);  // a 4:3 window: bars above and below
    EXPECT_EQ(v.width, 1280);
    EXPECT_EQ(v.height, 720);
    EXPECT_EQ(v.y, 120);
    v = ViewportFor(view, 2560, 1080);  // a wide window: bars left and right
    EXPECT_EQ(v.height, 1080);
    EXPECT_EQ(v.width, 1920);
    EXPECT_EQ(v.x, 320);
    EXPECT_NEAR(v.Aspect(), 16.0f / 9.0f, 1e-3f);
}

TEST(RuntimeViewMath, FrustumKeepsWhatTheCameraSeesAndDropsTheRest) {
    View view;
    view.position = {0, 2, 0};
    view.rotation = Quat::Identity();
    view.fieldOfView = 60;
    const ViewMatrices m = ComputeViewMatrices(view, 16.0f / 9.0f, 300);
    EXPECT_FLOAT_EQ(m.farPlane, 300);
    const Frustum frustum(m.viewProjection);
    EXPECT_TRUE(frustum.Intersects({0, 2, 50}, 1));
    EXPECT_FALSE(frustum.Intersects({0, 2, -10}, 1));   // behind
    EXPECT_FALSE(frustum.Intersects({0, 2, 320}, 5));   // beyond the draw distance
    EXPECT_FALSE(frustum.Intersects({200, 2, 50}, 5));  // far off to the side
    EXPECT_TRUE(frustum.Intersects({0, 2, -1.5f}, 2));  // a big object straddling the camera
}

TEST(RuntimeViewMath, ShadowBoxCoversTheNearViewAndHoldsStillUnderSmallMoves) {
    View view;
    view.position = {0, 5, -10};
    view.rotation = Quat::Euler(15, 0, 0);
    const Vec3 sun = Vec3{0.3f, 0.8f, -0.5f}.Normalized();
    const ShadowBox box = FitShadowBox(view, 16.0f / 9.0f, sun, 60, 2048);
    // Something 20 m in front of the camera is inside the box.
    const Vec3 ahead = view.position + view.rotation * Vec3{0, 0, 20};
    const Vec3 p = box.lightViewProjection.Project(ahead);
    EXPECT_LT(std::fabs(p.x), 1);
    EXPECT_LT(std::fabs(p.y), 1);
    EXPECT_LT(std::fabs(p.z), 1);
    EXPECT_NEAR(box.texelSize, 2 * box.radius / 2048, 1e-5f);
    // Moving the camera a little keeps the box on the same texel grid, so a fixed point of the
    // world falls at the same place inside its texel and shadow edges do not crawl.
    View moved = view;
    moved.position = view.position + Vec3{box.texelSize * 0.3f, 0.05f, 0.2f};
    const ShadowBox again = FitShadowBox(moved, 16.0f / 9.0f, sun, 60, 2048);
    auto inTexel = [](const ShadowBox& b, Vec3 world) {
        const Vec3 p = b.lightViewProjection.TransformPoint(world);
        const float tx = (p.x * 0.5f + 0.5f) * 2048, ty = (p.y * 0.5f + 0.5f) * 2048;
        return Vec2{tx - std::floor(tx), ty - std::floor(ty)};
    };
    for (Vec3 world : {Vec3{3, 0, 12}, Vec3{-7, 1, 30}}) {
        const Vec2 a = inTexel(box, world), b = inTexel(again, world);
        EXPECT_NEAR(std::fmod(a.x - b.x + 1.5f, 1.0f), 0.5f, 0.02f);
        EXPECT_NEAR(std::fmod(a.y - b.y + 1.5f, 1.0f), 0.5f, 0.02f);
    }
    // Across a drive the box moves in steps: between them it stays exactly where it was, so the
    // shadows of what keeps still can be kept, and it always covers what is ahead.
    int moves = 0;
    ShadowBox last = box;
    for (int metre = 1; metre <= 40; ++metre) {
        View driven = view;
        driven.position = view.position + Vec3{0, 0, static_cast<float>(metre)};
        const ShadowBox now = FitShadowBox(driven, 16.0f / 9.0f, sun, 60, 2048);
        moves += now.lightViewProjection.m != last.lightViewProjection.m ? 1 : 0;
        last = now;
        const Vec3 seen =
            now.lightViewProjection.Project(driven.position + driven.rotation * Vec3{0, 0, 20});
        EXPECT_LT(std::fabs(seen.x), 1);
        EXPECT_LT(std::fabs(seen.y), 1);
    }
    EXPECT_GT(moves, 2);
    EXPECT_LT(moves, 30);
}

}  // namespace
}  // namespace Engine::Runtime
