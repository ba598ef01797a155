// The smaller levels of a picture, made on the CPU: a texture whose levels the driver draws
// (glGenerateMipmap) counts as drawn into, and a software renderer then holds the first draw that
// reads it each frame until it has finished all it was drawing.
#pragma once

#include <vector>

#include "runtime/screenshot.h"

namespace Engine::Runtime {

// The picture at half its width and height (at least a pixel), each pixel the rounded mean of
// the two by two it covers; a picture one pixel wide (or high) is halved along its other side.
Image HalfSize(const Image& image);

// The picture's levels below the full size, halving down to a single pixel.
std::vector<Image> SmallerLevels(const Image& image);

}  // namespace Engine::Runtime
