/*
 * Shrinks four-channel, 8-bit pictures by averaging blocks of pixels, each level being made from
 * the one before it until a single pixel is left. Pictures need at least one pixel.
 */
#include "runtime/ui/picture_levels.h"

#include <algorithm>
#include <cstddef>

namespace Engine::Runtime {

namespace {

// Where a pixel's channel lies in an image width pixels wide.
size_t ChannelAt(int width, int x, int y, int channel) {
    return (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
           static_cast<size_t>(channel);
}

}  // namespace

Image HalfSize(const Image& image) {
    Image half;
    half.width = std::max(1, image.width / 2);
    half.height = std::max(1, image.height / 2);
    half.pixels.resize(static_cast<size_t>(half.width) * static_cast<size_t>(half.height) * 4);
    // The clamping matters only for a side one pixel long, where the same pixel is read twice. An
    // odd side drops its last row or column: 5 wide becomes 2.
    auto at = [&image](int x, int y, int channel) {
        return static_cast<int>(image.pixels[ChannelAt(image.width, std::min(x, image.width - 1),
                                                       std::min(y, image.height - 1), channel)]);
    };
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            for (int channel = 0; channel < 4; ++channel) {
                const int sum = at(2 * x, 2 * y, channel) + at(2 * x + 1, 2 * y, channel) +
                                at(2 * x, 2 * y + 1, channel) + at(2 * x + 1, 2 * y + 1, channel);
                // Adding 2 rounds to nearest: a sum of 10 gives 3, and the largest, 1020, gives
                // 255.
                half.pixels[ChannelAt(half.width, x, y, channel)] =
                    static_cast<uint8_t>((sum + 2) / 4);
            }
        }
    }
    return half;
}

std::vector<Image> SmallerLevels(const Image& image) {
    std::vector<Image> levels;
    // A 128x128 picture yields seven levels, 64 down to 1; a single pixel yields none.
    for (Image level = image; level.width > 1 || level.height > 1;) {
        level = HalfSize(level);
        levels.push_back(level);
    }
    return levels;
}

}  // namespace Engine::Runtime
