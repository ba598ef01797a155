// Screenshots: the window's pixels as an image, written as PNG, and the checks the windowed
// smoke test makes on them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Engine::Runtime {

// RGBA, 8 bits a channel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    struct Pixel {
        uint8_t r, g, b, a;
    };
    Pixel At(int x, int y) const;
};

// The current read framebuffer (what has been drawn this frame), turned top-down.
Image ReadFramebuffer(int width, int height);
// Returns false and sets error when the file cannot be written.
bool WritePng(const Image& image, const std::string& path, std::string& error);
// Null image and error on failure.
Image ReadPng(const std::string& path, std::string& error);

// How many distinct colours (quantised to 5 bits a channel) an image shows; a blank frame has 1.
int DistinctColours(const Image& image);

}  // namespace Engine::Runtime
