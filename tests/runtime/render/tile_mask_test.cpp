#include "runtime/render/tile_mask.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine::Runtime {
namespace {

// Every texel of the map that one of the rectangles holds.
int Texels(const std::vector<TexelRect>& rects) {
    int texels = 0;
    for (const TexelRect& r : rects)
        texels += (r.x1 - r.x0) * (r.y1 - r.y0);
    return texels;
}

TEST(RuntimeTileMask, MarkedRectanglesComeBackAsFewWholeTilesHoldingThem) {
    TileMask mask;
    mask.Clear(768);
    EXPECT_TRUE(mask.Empty());
    EXPECT_TRUE(mask.Rects().empty());
    // Tiles are 96 texels: a caster inside one tile, and one across four.
    mask.Mark({10, 10, 20, 20});
    mask.Mark({90, 90, 100, 100});
    EXPECT_FALSE(mask.Empty());
    EXPECT_EQ(mask.Rects(), (std::vector<TexelRect>{{0, 0, 192, 192}}));

    // Two apart on one row, and a column of three tiles: runs join upwards only where they span
    // the same tiles.
    mask.Clear(768);
    mask.Mark({0, 0, 96, 96});
    mask.Mark({500, 10, 510, 20});
    mask.Mark({200, 100, 210, 380});
    const std::vector<TexelRect> rects = mask.Rects();
    EXPECT_EQ(rects,
              (std::vector<TexelRect>{{0, 0, 96, 96}, {480, 0, 576, 96}, {192, 96, 288, 384}}));
    EXPECT_EQ(Texels(rects), 96 * 96 * 5);
}

TEST(RuntimeTileMask, RectanglesAtTheEdgesAndEmptyOnesStayInsideTheMap) {
    TileMask mask;
    mask.Clear(1000);  // tiles of 125 texels
    mask.Mark({});
    mask.Mark({5, 5, 5, 50});  // no width
    EXPECT_TRUE(mask.Empty());
    mask.Mark({990, 990, 1000, 1000});
    EXPECT_EQ(mask.Rects(), (std::vector<TexelRect>{{875, 875, 1000, 1000}}));
    // Ending right on a tile's edge does not reach into the next tile.
    mask.Clear(1000);
    mask.Mark({0, 0, 125, 250});
    EXPECT_EQ(mask.Rects(), (std::vector<TexelRect>{{0, 0, 125, 250}}));
}

}  // namespace
}  // namespace Engine::Runtime
