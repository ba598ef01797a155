/*
 * Moves pictures between the GL framebuffer, PNG files and memory, and counts their colours. All
 * of it shares one layout, four bytes a pixel with rows packed from the top, so a frame read back
 * can be written as it is. Reading the window needs its GL context current and must come before
 * the swap.
 */
#include "runtime/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <unordered_set>

namespace Engine::Runtime {

// Nothing checks the bounds, so x and y must lie inside the image. At width 10, At(3, 2) starts at
// byte (2 * 10 + 3) * 4 = 92.
Image::Pixel Image::At(int x, int y) const {
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

Image ReadFramebuffer(int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height));
    // A pack alignment of 8 left set elsewhere would pad rows of odd width and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    // GL's row 0 is the bottom one: at height 3, output row 0 copies source row 2.
    for (int y = 0; y < height; ++y) {
        std::memcpy(&image.pixels[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height - 1 - y) * row], row);
    }
    // The window has no use for alpha; a screenshot is opaque.
    for (size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

bool WritePng(const Image& image, const std::string& path, std::string& error) {
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

Image ReadPng(const std::string& path, std::string& error) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (!data) {
        error = "cannot read " + path;
        return {};
    }
    image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

int DistinctColours(const Image& image) {
    std::unordered_set<uint32_t> seen;
    // Dropping three low bits makes 200 and 207 the same (25) but 208 another (26); alpha is
    // ignored.
    for (size_t i = 0; i + 3 < image.pixels.size(); i += 4) {
        seen.insert((uint32_t(image.pixels[i] >> 3) << 10) |
                    (uint32_t(image.pixels[i + 1] >> 3) << 5) | uint32_t(image.pixels[i + 2] >> 3));
    }
    return static_cast<int>(seen.size());
}

}  // namespace Engine::Runtime
