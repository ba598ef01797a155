#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "runtime/ui/rounded_box.h"

namespace Engine::Runtime {
namespace {

float TriangleArea(const BoxPoint* t) {
    return std::fabs((t[1].at.x - t[0].at.x) * (t[2].at.y - t[0].at.y) -
                     (t[2].at.x - t[0].at.x) * (t[1].at.y - t[0].at.y)) /
           2;
}

// What the triangles cover, a rim pixel counting by its coverage: the true shape's area when the
// rim straddles the edge evenly.
float CoveredArea(const std::vector<BoxPoint>& triangles) {
    float area = 0;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const BoxPoint* t = &triangles[i];
        area += TriangleArea(t) * (t[0].coverage + t[1].coverage + t[2].coverage) / 3;
    }
    return area;
}

TEST(RuntimeRoundedBox, CoversTheShapeItsPictureHolds) {
    const struct {
        const char* name;
        RoundedBox box;
        float area;
    } cases[] = {
        {"panel", {0, 0, 200, 100, 12, 12, 0.5f, 0.5f}, 200 * 100 - (4 - kPi) * 144},
        {"button twice the size",
         {10, 20, 410, 220, 24, 24, 0.25f, 0.25f},
         400 * 200 - (4 - kPi) * 576},
        {"ellipse", {0, 0, 100, 60, 50, 30, 0.5f, 0.5f}, kPi * 50 * 30},
        {"square corners", {0, 0, 50, 40, 0, 0, 0.5f, 0.5f}, 50 * 40},
    };
    for (const auto& c : cases) {
        const std::vector<BoxPoint> triangles = RoundedBoxTriangles(c.box, {});
        ASSERT_EQ(triangles.size() % 3, 0u) << c.name;
        // The chords stay within a tenth of a pixel of the curve (the feather is half a pixel).
        const float perimeter = 2 * (c.box.right - c.box.left + c.box.top - c.box.bottom);
        EXPECT_NEAR(CoveredArea(triangles), c.area, perimeter * 0.1f * 2 * c.box.featherX)
            << c.name;
        for (const BoxPoint& p : triangles) {
            const bool onRim = p.coverage == 0;
            const float fx = c.box.featherX, fy = c.box.featherY;
            // Inside points stay inside the box, the rim's outer side reaches past it by the
            // feather at most.
            EXPECT_GE(p.at.x, c.box.left - (onRim ? fx : -fx) - 1e-3f) << c.name;
            EXPECT_LE(p.at.x, c.box.right + (onRim ? fx : -fx) + 1e-3f) << c.name;
            EXPECT_GE(p.at.y, c.box.bottom - (onRim ? fy : -fy) - 1e-3f) << c.name;
            EXPECT_LE(p.at.y, c.box.top + (onRim ? fy : -fy) + 1e-3f) << c.name;
        }
    }
}

TEST(RuntimeRoundedBox, NoTriangleCrossesABreak) {
    const RoundedBox box{0, 0, 300, 120, 12, 12, 0.5f, 0.5f};
    const std::vector<float> breaks{16, 104};
    const std::vector<BoxPoint> triangles = RoundedBoxTriangles(box, breaks);
    ASSERT_FALSE(triangles.empty());
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const float low =
            std::min({triangles[i].at.y, triangles[i + 1].at.y, triangles[i + 2].at.y});
        const float high =
            std::max({triangles[i].at.y, triangles[i + 1].at.y, triangles[i + 2].at.y});
        for (float y : breaks)
            EXPECT_FALSE(low < y - 1e-3f && high > y + 1e-3f) << "triangle " << i / 3;
    }
    // Cutting takes nothing away.
    EXPECT_NEAR(CoveredArea(triangles), CoveredArea(RoundedBoxTriangles(box, {})), 0.01f);
}

// A software renderer pays for every block of pixels that a triangle's edge crosses, so the inside
// is drawn as pieces with edges along the axes and small fans in the corners: no triangle of the
// inside reaches past its corner's square unless it is half of a rectangle, and none covers
// nothing.
TEST(RuntimeRoundedBox, TheInsideIsRectanglesAndCornerFans) {
    const struct {
        const char* name;
        RoundedBox box;
        std::vector<float> breaks;
    } cases[] = {
        {"panel", {0, 0, 360, 110, 12, 12, 0.5f, 0.5f}, {}},
        {"shaded panel", {0, 0, 360, 110, 12, 12, 0.5f, 0.5f}, {14, 96}},
        {"circle", {0, 0, 110, 110, 55, 55, 0.5f, 0.5f}, {}},
    };
    for (const auto& c : cases) {
        const std::vector<BoxPoint> triangles = RoundedBoxTriangles(c.box, c.breaks);
        int inside = 0;
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const BoxPoint* t = &triangles[i];
            if (t[0].coverage == 0 || t[1].coverage == 0 || t[2].coverage == 0)
                continue;
            ++inside;
            EXPECT_GT(TriangleArea(t), 0) << c.name << ", triangle " << i / 3;
            const float lowX = std::min({t[0].at.x, t[1].at.x, t[2].at.x});
            const float highX = std::max({t[0].at.x, t[1].at.x, t[2].at.x});
            const float lowY = std::min({t[0].at.y, t[1].at.y, t[2].at.y});
            const float highY = std::max({t[0].at.y, t[1].at.y, t[2].at.y});
            const bool inACorner =
                (highX <= c.box.left + c.box.radiusX || lowX >= c.box.right - c.box.radiusX) &&
                (highY <= c.box.bottom + c.box.radiusY || lowY >= c.box.top - c.box.radiusY);
            // A rectangle's half has two edges along the axes and its diagonal.
            int axisEdges = 0;
            for (int k = 0; k < 3; ++k) {
                const Vec2 a = t[k].at, b = t[(k + 1) % 3].at;
                axisEdges += a.x == b.x || a.y == b.y;
            }
            EXPECT_TRUE(inACorner || axisEdges == 2) << c.name << ", triangle " << i / 3;
        }
        EXPECT_GT(inside, 0) << c.name;
    }
}

TEST(RuntimeRoundedBox, AnEmptyBoxHasNoTriangles) {
    EXPECT_TRUE(RoundedBoxTriangles({5, 5, 5, 20, 0, 0, 0.5f, 0.5f}, {}).empty());
    EXPECT_TRUE(RoundedBoxTriangles({5, 20, 30, 10, 0, 0, 0.5f, 0.5f}, {}).empty());
}

}  // namespace
}  // namespace Engine::Runtime
