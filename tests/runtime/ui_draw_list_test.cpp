/*
 * Feeds rects, fans and laid-out text into a UiDrawList and checks the batches and vertices that
 * come out. Shapes land in one vertex array in drawing order, six vertices to a rect, and each
 * batch is a run of that array. A change of texture kind or of opacity starts a new batch, while
 * pictures and glyphs carry their layer in their vertices, so a change of layer does not.
 */
#include <gtest/gtest.h>

#include "runtime/text/font_cache.h"
#include "runtime/ui/ui_draw_list.h"

namespace Engine::Runtime {
namespace {

TEST(RuntimeUiDrawList, BatchesFollowDrawingOrderAndTexture) {
    UiDrawList list;
    list.AddRect({0, 0, 10, 10}, {});
    list.AddRect({0, 0, 10, 10}, {});
    list.AddRect({0, 0, 10, 10}, {}, UiTexture::Target, 3, {0, 1, 1, 0});
    list.AddFan({{0, 0, 0, 0, 1, 1, 1, 1},
                 {5, 0, 1, 0, 1, 1, 1, 1},
                 {5, 5, 1, 1, 1, 1, 1, 1},
                 {0, 5, 0, 1, 1, 1, 1, 1}});
    list.AddRect({0, 0, 10, 10}, {0, 0, 0, 0});  // invisible: nothing added
    ASSERT_EQ(list.Batches().size(), 3u);
    EXPECT_EQ(list.Batches()[0].count, 12u);
    EXPECT_EQ(list.Batches()[1].texture, UiTexture::Target);
    EXPECT_EQ(list.Batches()[1].id, 3);
    // The two rects take vertices 0 to 11 and the target's rect 12 to 17, so the fan starts at 18.
    // Its four corners make two triangles, hence 6 vertices.
    EXPECT_EQ(list.Batches()[2].first, 18u);
    EXPECT_EQ(list.Batches()[2].count, 6u);
    // The flipped image maps its top edge to v = 1.
    EXPECT_FLOAT_EQ(list.Vertices()[12].v, 1);
}

TEST(RuntimeUiDrawList, OnlyWhollyOpaquePlainColourIsDrawnWithoutBlending) {
    UiDrawList list;
    list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
    list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
    list.AddRect({0, 0, 10, 10}, {0, 0, 0, 0.5f});
    // One corner with alpha 0.9 is enough to need blending, so this single triangle joins the
    // translucent rect before it: 6 + 3 = 9 vertices.
    list.AddFan({{0, 0, 0, 0, 1, 1, 1, 1}, {5, 0, 1, 0, 1, 1, 1, 0.9f}, {5, 5, 1, 1, 1, 1, 1, 1}});
    // A picture counts as blended even when its colour is wholly opaque.
    list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1}, UiTexture::Picture, 2);
    // This matches the first two rects but gets a batch of its own, as joining theirs would draw
    // it before the shapes in between.
    list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1});
    const struct {
        bool opaque;
        uint32_t count;
    } expected[] = {{true, 12}, {false, 9}, {false, 6}, {true, 6}};
    ASSERT_EQ(list.Batches().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(list.Batches()[i].opaque, expected[i].opaque) << i;
        EXPECT_EQ(list.Batches()[i].count, expected[i].count) << i;
    }
    EXPECT_EQ(list.Batches()[2].texture, UiTexture::Picture);
}

// Pictures are one batch too, each drawn from its own layer; the list names each picture it
// shows once, so that only those are uploaded.
TEST(RuntimeUiDrawList, PicturesShareABatchEachFromItsLayer) {
    UiDrawList list;
    for (int picture : {2, 5, 2})
        list.AddRect({0, 0, 10, 10}, {1, 1, 1, 1}, UiTexture::Picture, picture);
    ASSERT_EQ(list.Batches().size(), 1u);
    // The id stays 0 because the batch holds several pictures; vertices 0 to 5 carry layer 2, 6 to
    // 11 layer 5, and 12 to 17 layer 2 again.
    EXPECT_EQ(list.Batches()[0].id, 0);
    EXPECT_EQ(list.Batches()[0].count, 18u);
    EXPECT_EQ(list.Vertices()[0].layer, 2);
    EXPECT_EQ(list.Vertices()[6].layer, 5);
    EXPECT_EQ(list.Vertices()[17].layer, 2);
    EXPECT_EQ(list.Pictures(), (std::vector<int>{2, 5}));
    list.Clear();
    EXPECT_TRUE(list.Pictures().empty());
}

// Texts of different sizes are one batch on the shared page: each glyph samples its atlas's
// layer, at the atlas's texture coordinates scaled down by as much as the page is larger.
TEST(RuntimeUiDrawList, TextsOfEverySizeAreOneBatchOnTheirPage) {
    std::string error;
    FontCache fonts(Font::Load(kDefaultFontPath, error));
    ASSERT_TRUE(error.empty()) << error;
    UiDrawList list;
    const Color white{1, 1, 1, 1};
    for (float size : {14.0f, 40.0f}) {
        TextStyle style;
        style.pixelSize = size;
        const TextLayout layout = LayoutText(fonts.GetFont(), "A", 0, 0, style);
        list.AddText(layout, *fonts.Atlas(size), 10, 10 + size, white);
    }
    ASSERT_EQ(list.Batches().size(), 1u);
    EXPECT_EQ(list.Batches()[0].texture, UiTexture::Glyphs);
    EXPECT_EQ(list.Batches()[0].id, GlyphPages::kSharedSide);
    ASSERT_EQ(list.Vertices().size(), 12u);
    for (size_t text = 0; text < 2; ++text) {
        const GlyphAtlas& atlas = *fonts.Atlas(text == 0 ? 14.0f : 40.0f);
        const AtlasGlyph& glyph = *atlas.Find(U'A');
        // For an atlas half as wide as the page this is 0.5, and a glyph edge at u 0.5 in the
        // atlas lies at 0.25 on the page.
        const float inPage = static_cast<float>(atlas.width) / GlyphPages::kSharedSide;
        const UiVertex& topLeft = list.Vertices()[text * 6];
        EXPECT_EQ(topLeft.u, glyph.u0 * inPage);
        EXPECT_EQ(topLeft.v, glyph.v0 * inPage);
        EXPECT_EQ(topLeft.layer, static_cast<float>(atlas.place.layer));
    }
    // The sizes must lie on different layers, or the single batch would not show that layers can
    // be mixed.
    EXPECT_NE(list.Vertices()[0].layer, list.Vertices()[6].layer);
}

}  // namespace
}  // namespace Engine::Runtime
