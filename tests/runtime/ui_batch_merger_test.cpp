#include <gtest/gtest.h>

#include <vector>

#include "runtime/ui/ui_batch_merger.h"

namespace Engine::Runtime {
namespace {

// What each pixel of a small canvas shows after the batches are drawn in order: every rect is
// two triangles, so a pixel is in a rect when its centre is; the last rect over it wins, as
// translucent colours would have it too. Colours tell the rects apart.
std::vector<float> Paint(const std::vector<UiVertex>& vertices,
                         const std::vector<UiBatch>& batches) {
    std::vector<float> canvas(40 * 40, 0);
    for (const UiBatch& batch : batches) {
        for (uint32_t i = batch.first; i + 6 <= batch.first + batch.count; i += 6) {
            const UiVertex& a = vertices[i];      // top left
            const UiVertex& c = vertices[i + 2];  // bottom right
            for (int y = 0; y < 40; ++y) {
                for (int x = 0; x < 40; ++x) {
                    if (x + 0.5f > a.x && x + 0.5f < c.x && y + 0.5f > a.y && y + 0.5f < c.y)
                        canvas[static_cast<size_t>(y * 40 + x)] = a.r;
                }
            }
        }
    }
    return canvas;
}

struct Piece {
    UiRect rect;
    UiTexture texture;
    int id;
};

TEST(RuntimeUiBatchMerger, DrawsTheSamePictureInFewerBatches) {
    const struct {
        const char* name;
        std::vector<Piece> pieces;
        size_t batches;
    } cases[] = {
        // Panels side by side with their words on them: all panels, then all words.
        {"panels with words",
         {{{0, 0, 10, 10}, UiTexture::Solid, 0},
          {{2, 2, 6, 6}, UiTexture::Glyphs, 20},
          {{20, 0, 10, 10}, UiTexture::Solid, 0},
          {{22, 2, 6, 6}, UiTexture::Glyphs, 20},
          {{0, 20, 10, 10}, UiTexture::Solid, 0},
          {{2, 22, 6, 6}, UiTexture::Glyphs, 20}},
         2},
        // A panel over words must stay over them, and the words over it after that too.
        {"a panel over words",
         {{{0, 0, 10, 10}, UiTexture::Solid, 0},
          {{2, 2, 6, 6}, UiTexture::Glyphs, 20},
          {{4, 4, 10, 10}, UiTexture::Solid, 0},
          {{6, 6, 6, 6}, UiTexture::Glyphs, 20}},
         4},
        // Only the same kind joins: another glyph size or a picture keeps its own batch.
        {"kinds",
         {{{0, 0, 10, 10}, UiTexture::Glyphs, 20},
          {{20, 0, 10, 10}, UiTexture::Glyphs, 30},
          {{0, 20, 10, 10}, UiTexture::Picture, 1},
          {{20, 20, 10, 10}, UiTexture::Glyphs, 20}},
         3},
        // Touching boxes share no pixel.
        {"touching",
         {{{0, 0, 10, 10}, UiTexture::Solid, 0},
          {{10, 0, 10, 10}, UiTexture::Glyphs, 20},
          {{20, 0, 10, 10}, UiTexture::Solid, 0}},
         2},
    };
    for (const auto& c : cases) {
        UiDrawList list;
        float shade = 0;
        for (const Piece& piece : c.pieces) {
            shade += 1;
            list.AddRect(piece.rect, {shade, 0, 0, 0.5f}, piece.texture, piece.id);
        }
        UiBatchMerger merger;
        const MergedUi& merged = merger.Merge(list);
        EXPECT_EQ(merged.batches.size(), c.batches) << c.name;
        EXPECT_EQ(merged.vertices.size(), list.Vertices().size()) << c.name;
        EXPECT_EQ(Paint(merged.vertices, merged.batches), Paint(list.Vertices(), list.Batches()))
            << c.name;
    }
}

TEST(RuntimeUiBatchMerger, ForgetsTheFrameBefore) {
    UiBatchMerger merger;
    UiDrawList first;
    first.AddRect({0, 0, 10, 10}, {1, 1, 1, 0.5f});
    first.AddRect({20, 0, 10, 10}, {1, 1, 1, 0.5f}, UiTexture::Glyphs, 20);
    merger.Merge(first);
    UiDrawList second;
    second.AddRect({0, 0, 5, 5}, {1, 1, 1, 0.5f}, UiTexture::Glyphs, 20);
    const MergedUi& merged = merger.Merge(second);
    ASSERT_EQ(merged.batches.size(), 1u);
    EXPECT_EQ(merged.batches[0].texture, UiTexture::Glyphs);
    EXPECT_EQ(merged.vertices.size(), 6u);
    EXPECT_TRUE(merger.Merge(UiDrawList{}).batches.empty());
}

}  // namespace
}  // namespace Engine::Runtime
