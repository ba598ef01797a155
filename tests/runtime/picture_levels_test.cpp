/*
 * Checks that halving a picture averages its pixels, and that repeating it gives a chain of
 * smaller pictures down to a single pixel. Filled builds the input from a list of red values and
 * keeps the other channels the same everywhere, so red alone shows which pixels went into a mean.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/ui/picture_levels.h"

namespace Engine::Runtime {
namespace {

// Needs width * height reds, row after row; the count is not checked here.
Image Filled(int width, int height, const std::vector<uint8_t>& reds) {
    Image image;
    image.width = width;
    image.height = height;
    for (uint8_t red : reds) {
        image.pixels.insert(image.pixels.end(), {red, 0, 255, 128});
    }
    return image;
}

TEST(PictureLevels, EachPixelIsTheRoundedMeanOfTheFourItCovers) {
    const Image half = HalfSize(Filled(4, 2, {0, 1, 10, 20, 1, 0, 30, 41}));
    ASSERT_EQ(half.width, 2);
    ASSERT_EQ(half.height, 1);
    ASSERT_EQ(half.pixels.size(), 8u);
    // (0 + 1 + 1 + 0) / 4 = 0.5 rounds up; (10 + 20 + 30 + 41) / 4 = 25.25 rounds down.
    EXPECT_EQ(half.At(0, 0).r, 1);
    EXPECT_EQ(half.At(1, 0).r, 25);
    // Channels that are the same everywhere stay as they are.
    EXPECT_EQ(half.At(1, 0).g, 0);
    EXPECT_EQ(half.At(1, 0).b, 255);
    EXPECT_EQ(half.At(1, 0).a, 128);
}

TEST(PictureLevels, TheLevelsHalveDownToASinglePixel) {
    struct Case {
        int width, height;
        std::vector<std::pair<int, int>> sizes;
    };
    // A side that has reached 1 stays 1 while the other goes on halving, so 8x2 gives 4x1, 2x1 and
    // 1x1. The picture itself is not among its levels, so 1x1 has none.
    const std::vector<Case> cases = {
        {8, 8, {{4, 4}, {2, 2}, {1, 1}}},
        {8, 2, {{4, 1}, {2, 1}, {1, 1}}},
        {1, 4, {{1, 2}, {1, 1}}},
        {1, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Image> levels =
            SmallerLevels(Filled(c.width, c.height, std::vector<uint8_t>(c.width * c.height, 7)));
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
        for (size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(levels[i].width, c.sizes[i].first);
            EXPECT_EQ(levels[i].height, c.sizes[i].second);
            EXPECT_EQ(levels[i].At(0, 0).r, 7) << "a plain picture stays plain at every level";
        }
    }
}

TEST(PictureLevels, APictureOnePixelWideIsHalvedDownItsLength) {
    // With no second column the mean comes from two pixels: (0 + 100) / 2 = 50 and (200 + 250) / 2
    // = 225.
    const Image half = HalfSize(Filled(1, 4, {0, 100, 200, 250}));
    ASSERT_EQ(half.width, 1);
    ASSERT_EQ(half.height, 2);
    EXPECT_EQ(half.At(0, 0).r, 50);
    EXPECT_EQ(half.At(0, 1).r, 225);
}

}  // namespace
}  // namespace Engine::Runtime
