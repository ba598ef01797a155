#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ui/ui_draw_list.h"

namespace Engine::Runtime {
namespace {

// Area covered by the list's triangles.
float Area(const UiDrawList& list) {
    float area = 0;
    const auto& v = list.Vertices();
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        area += std::fabs((v[i + 1].x - v[i].x) * (v[i + 2].y - v[i].y) -
                          (v[i + 2].x - v[i].x) * (v[i + 1].y - v[i].y)) /
                2;
    }
    return area;
}

TEST(RuntimeUiDrawList, HorizontalFillCoversItsShareFromEitherSide) {
    UiDrawList list;
    list.AddHorizontalFill({10, 20, 200, 10}, 0.25f, false, {});
    EXPECT_FLOAT_EQ(Area(list), 500);
    float minX = 1e9f, maxU = 0;
    for (const UiVertex& v : list.Vertices()) {
        minX = std::min(minX, v.x);
        maxU = std::max(maxU, v.u);
    }
    EXPECT_FLOAT_EQ(minX, 10);
    EXPECT_FLOAT_EQ(maxU, 0.25f);
    list.Clear();
    list.AddHorizontalFill({10, 20, 200, 10}, 0.25f, true, {});
    for (const UiVertex& v : list.Vertices())
        EXPECT_GE(v.x, 160 - 1e-3f);
    list.Clear();
    list.AddHorizontalFill({0, 0, 100, 10}, 0, false, {});
    list.AddHorizontalFill({0, 0, 100, 10}, 1.5f, false, {});
    EXPECT_FLOAT_EQ(Area(list), 1000);
}

TEST(RuntimeUiDrawList, RadialFillSweepsItsShareOfTheRect) {
    const UiRect square{0, 0, 100, 100};
    for (float amount : {0.1f, 0.125f, 0.3f, 0.5f, 0.7f, 0.9f, 1.0f}) {
        UiDrawList list;
        list.AddRadialFill(square, amount, true, {});
        // For a square the swept area is exactly amount of the whole only at the eighths;
        // in between it stays within the two neighbouring eighths.
        const float lower = std::floor(amount * 8) / 8 * 10000;
        const float upper = std::ceil(amount * 8) / 8 * 10000;
        EXPECT_GE(Area(list), lower - 1) << amount;
        EXPECT_LE(Area(list), upper + 1) << amount;
    }
    // A quarter clockwise from the top is the top-right quadrant; anticlockwise the top-left.
    UiDrawList cw, ccw;
    cw.AddRadialFill(square, 0.25f, true, {});
    ccw.AddRadialFill(square, 0.25f, false, {});
    EXPECT_NEAR(Area(cw), 2500, 1);
    for (const UiVertex& v : cw.Vertices()) {
        EXPECT_GE(v.x, 50 - 1e-3f);
        EXPECT_LE(v.y, 50 + 1e-3f);
    }
    for (const UiVertex& v : ccw.Vertices())
        EXPECT_LE(v.x, 50 + 1e-3f);
}

TEST(RuntimeUiDrawList, BatchesFollowDrawingOrderAndTexture) {
    UiDrawList list;
    list.AddRect({0, 0, 10, 10}, {});
    list.AddRect({0, 0, 10, 10}, {});
    list.AddRect({0, 0, 10, 10}, {}, UiTexture::Target, 3, {0, 1, 1, 0});
    list.AddRect({0, 0, 10, 10}, {});
    list.AddRect({0, 0, 10, 10}, {0, 0, 0, 0});  // invisible: nothing added
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[0].count, 12u);
    EXPECT_EQ(list.Batches()[1].texture, UiTexture::Target);
    EXPECT_EQ(list.Batches()[1].id, 3);
    EXPECT_EQ(list.Batches()[2].first, 18u);
    // The flipped target image maps its top edge to v = 1.
    EXPECT_FLOAT_EQ(list.Vertices()[12].v, 1);
}

}  // namespace
}  // namespace Engine::Runtime
