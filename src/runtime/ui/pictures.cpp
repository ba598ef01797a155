/*
 * Draws the built-in interface pictures in code and keeps them in a list searched by name. Shapes
 * are signed distance functions: min joins two shapes, and max with a negated distance cuts one
 * out of another. Draw samples such a function at each pixel and stores grey in the colour
 * channels and coverage in alpha, with y growing downwards. The library's constructor makes the
 * whole set once, on the first call of Builtin.
 */
#include "runtime/ui/pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/math.h"

namespace Engine::Runtime {
namespace {

// The icon functions below and several corner radii use fixed pixel coordinates meant for 128, so
// another size means redrawing them.
constexpr int kSize = 128;
// How much darker a panel is at its bottom than at its top.
constexpr float kPanelShade = 0.18f;

// Signed distance (negative inside) in pixels to a shape, sampled at a pixel's centre; the
// picture's coverage is the distance smoothed over one pixel. shade gives the grey level.
using Distance = std::function<float(float x, float y)>;
using Shade = std::function<float(float x, float y)>;

Image Draw(int size, const Distance& distance, const Shade& shade = nullptr) {
    Image image;
    image.width = size;
    image.height = size;
    image.pixels.resize(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // A distance of -0.5 or less is fully covered, 0 gives half (alpha 128) and 0.5 or
            // more gives nothing, which makes a soft edge one pixel wide.
            const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
            const float grey = shade ? std::clamp(shade(px, py), 0.0f, 1.0f) : 1.0f;
            const size_t i = (static_cast<size_t>(y) * size + x) * 4;
            // The colour is written even where coverage is zero, so an unshaded picture stays
            // white beyond its edge and averaging neighbouring pixels brings in no dark fringe.
            const auto g = static_cast<uint8_t>(std::lround(grey * 255));
            image.pixels[i] = g;
            image.pixels[i + 1] = g;
            image.pixels[i + 2] = g;
            image.pixels[i + 3] = static_cast<uint8_t>(std::lround(coverage * 255));
        }
    }
    return image;
}

float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

// hw and hh are half the outer size, with the corner radius r included. The point is measured
// against a box smaller by r on each side: the hypot term counts outside it, the min term inside.
// For half sizes of 63 and a radius of 24, the centre gives -39 - 24 = -63.
float RoundedBox(float x, float y, float cx, float cy, float hw, float hh, float r) {
    const float qx = std::fabs(x - cx) - hw + r, qy = std::fabs(y - cy) - hh + r;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           r;
}

// Distance to a line with round ends, r being half its thickness. Clamping h keeps the nearest
// point between the ends. The two ends must differ, or the division is by zero; the same holds for
// neighbouring corners of a Polygon.
float Segment(float x, float y, float ax, float ay, float bx, float by, float r) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float h = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - dx * h, py - dy * h) - r;
}

// Distance to a convex or star polygon by its edges: positive outside by the winding test.
float Polygon(float x, float y, const std::vector<Vec2>& p) {
    float d = 1e9f;
    bool inside = false;
    // j trails i by one and starts at the last corner, so the closing edge is counted too.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        d = std::min(d, Segment(x, y, p[j].x, p[j].y, p[i].x, p[i].y, 0));
        // Flips for each edge crossed by a ray from the point towards larger x, so an odd count
        // means inside. The first test passes only edges whose ends lie on different sides of y,
        // which also rules out dividing by zero for a level edge.
        if ((p[i].y > y) != (p[j].y > y) &&
            x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

// Ten points alternate between the two radii in steps of 36 degrees, starting with the top tip. A
// star's lower tips reach less far than its top one, so it is moved down by a tenth of outer: with
// c 64 and outer 62 it spans about 8 to 120 instead of 2 to 114.
std::vector<Vec2> StarPoints(float c, float outer, float inner) {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float a = static_cast<float>(i) * kPi / 5;
        points.push_back({c + r * std::sin(a), c - r * std::cos(a) + outer * 0.1f});
    }
    return points;
}

// An arrow pointing up, turned by quarter turns.
Image Arrow(int quarterTurns) {
    const float s = kSize;
    std::vector<Vec2> points{{0.5f, 0.08f},  {0.9f, 0.5f},  {0.64f, 0.5f}, {0.64f, 0.92f},
                             {0.36f, 0.92f}, {0.36f, 0.5f}, {0.1f, 0.5f}};
    // Each turn is clockwise and works in the unit square, so scaling has to come last: the tip at
    // 0.5, 0.08 goes to 0.92, 0.5 and points right.
    for (Vec2& p : points) {
        for (int k = 0; k < quarterTurns; ++k)
            p = {1 - p.y, p.x};
        p = p * s;
    }
    return Draw(kSize, [points](float x, float y) { return Polygon(x, y, points); });
}

// The HUD's icons, white shapes whose details are cut out of them, so that they read on any tint
// and at the size of a caption.
float FuelPump(float x, float y) {
    const float body =
        std::max(RoundedBox(x, y, 52, 68, 28, 44, 8), -RoundedBox(x, y, 52, 46, 17, 11, 3));
    const float foot = RoundedBox(x, y, 52, 116, 38, 6, 2);
    // Neighbouring segments share an end point, and their round ends close the bends.
    const float hose =
        std::min({Segment(x, y, 80, 38, 100, 38, 5), Segment(x, y, 100, 38, 110, 52, 5),
                  Segment(x, y, 110, 52, 110, 94, 5), Segment(x, y, 110, 94, 98, 102, 5)});
    return std::min({body, foot, hose});
}

// A bus seen from the side, its windows and wheel arches cut out.
float BusSide(float x, float y) {
    float body = RoundedBox(x, y, 64, 62, 58, 30, 10);
    for (float wx : {22.0f, 44.0f, 66.0f, 88.0f})
        body = std::max(body, -RoundedBox(x, y, wx, 52, 8, 11, 3));
    body = std::max(body, -RoundedBox(x, y, 111, 54, 6, 14, 3));
    float wheels = 1e9f;
    for (float wx : {32.0f, 96.0f}) {
        // The arch is cut 18 wide in radius and the wheel is 12, leaving a clear ring of 6 pixels.
        // Wheels are joined to the body only after the cuts, which would otherwise remove them.
        body = std::max(body, -Circle(x, y, wx, 94, 18));
        wheels = std::min(wheels, Circle(x, y, wx, 94, 12));
    }
    return std::min(body, wheels);
}

float CameraBody(float x, float y) {
    float body =
        std::min(RoundedBox(x, y, 64, 72, 56, 36, 12), RoundedBox(x, y, 42, 32, 18, 10, 4));
    // The hole of radius 27 must be cut before the disc of 17 is put back in its middle; a clear
    // ring of 10 pixels remains between them.
    body = std::max({body, -Circle(x, y, 64, 74, 27), -Circle(x, y, 102, 52, 6)});
    return std::min(body, Circle(x, y, 64, 74, 17));
}

// A map folded in three, with a pin on it.
float FoldedMap(float x, float y) {
    // Static because the function runs for each of the 16384 pixels, and the outline need be built
    // only once.
    static const std::vector<Vec2> outline{{8, 26},    {46, 14},  {82, 26},  {120, 14},
                                           {120, 102}, {82, 114}, {46, 102}, {8, 114}};
    float map = Polygon(x, y, outline);
    map = std::max({map, -Segment(x, y, 46, 14, 46, 102, 3), -Segment(x, y, 82, 26, 82, 114, 3)});
    map = std::max(map, -Circle(x, y, 64, 62, 13));
    return std::min(map, Circle(x, y, 64, 62, 5));
}

}  // namespace

// The library is built on the first call, which therefore bears the cost of drawing, and the
// reference stays valid until the program ends.
const PictureLibrary& PictureLibrary::Builtin() {
    static const PictureLibrary library;
    return library;
}

// The result is a position in the order the constructor adds the pictures, or -1 for an unknown
// name.
int PictureLibrary::Find(std::string_view name) const {
    for (size_t i = 0; i < pictures_.size(); ++i) {
        if (pictures_[i].name == name)
            return static_cast<int>(i);
    }
    return -1;
}

PictureLibrary::PictureLibrary() {
    const float c = kSize / 2.0f;
    // The figures in the Box match the drawing, an edge 1 pixel in and a radius of 63, and should
    // change with it. The same goes for the rounded and panel pictures, with their radius of 24.
    pictures_.push_back({"circle",
                         Draw(kSize, [c](float x, float y) { return Circle(x, y, c, c, c - 1); }),
                         0, Picture::Box{1, c - 1, {}}});
    // Taking the absolute distance to a circle of radius 56 and subtracting 7 leaves a band from
    // 49 to 63.
    pictures_.push_back({"ring", Draw(kSize, [c](float x, float y) {
                             return std::fabs(Circle(x, y, c, c, c - 8)) - 7;
                         })});
    pictures_.push_back(
        {"rounded",
         Draw(kSize, [c](float x, float y) { return RoundedBox(x, y, c, c, c - 1, c - 1, 24); }),
         32, Picture::Box{1, 24, {}}});
    pictures_.push_back(
        {"panel",
         Draw(
             kSize, [c](float x, float y) { return RoundedBox(x, y, c, c, c - 1, c - 1, 24); },
             [](float, float y) { return 1.0f - kPanelShade * (y / kSize); }),
         32, Picture::Box{1, 24, {1, 1 - kPanelShade}}});
    const std::vector<Vec2> star = StarPoints(c, c - 2, (c - 2) * 0.45f);
    pictures_.push_back(
        {"star", Draw(kSize, [star](float x, float y) { return Polygon(x, y, star); })});
    pictures_.push_back(
        {"coin", Draw(
                     kSize, [c](float x, float y) { return Circle(x, y, c, c, c - 1); },
                     [c, relief = StarPoints(c, c * 0.5f, c * 0.22f)](float x, float y) {
                         const float r = std::hypot(x - c, y - c);
                         // A darker rim, a lit face with a soft highlight and a star struck in it.
                         if (r > c - 12)
                             return 0.72f;
                         // Tested after the rim and before the face, as the first match decides
                         // the grey. The relief star is made once, in the capture, and not for
                         // each pixel.
                         if (Polygon(x, y, relief) < 0)
                             return 0.76f;
                         // Brightest, at 1.0, up and to the left of the centre, and down to 0.9 at
                         // 64 pixels from that spot.
                         return 0.9f + 0.1f * (1 - std::hypot(x - c * 0.8f, y - c * 0.7f) / c);
                     })});
    pictures_.push_back({"arrow_up", Arrow(0)});
    pictures_.push_back({"arrow_right", Arrow(1)});
    pictures_.push_back({"arrow_down", Arrow(2)});
    pictures_.push_back({"arrow_left", Arrow(3)});
    // The rim covers radii 45 to 63. The three spokes end about 50 from the centre, so their round
    // ends are hidden within it.
    pictures_.push_back({"wheel", Draw(kSize, [c](float x, float y) {
                             const float rim = std::fabs(Circle(x, y, c, c, c - 10)) - 9;
                             const float hub = Circle(x, y, c, c, 16);
                             const float left = Segment(x, y, c, c, 14, c + 6, 7);
                             const float right = Segment(x, y, c, c, kSize - 14, c + 6, 7);
                             const float down = Segment(x, y, c, c, c, kSize - 14, 7);
                             return std::min({rim, hub, left, right, down});
                         })});
    // The ribs repeat every 20 pixels, the first 6 of each being darker.
    pictures_.push_back(
        {"pedal",
         Draw(
             kSize, [c](float x, float y) { return RoundedBox(x, y, c, c, c * 0.7f, c - 2, 18); },
             [](float, float y) {
                 // Ribs across the pedal.
                 return std::fmod(y, 20.0f) < 6 ? 0.7f : 1.0f;
             })});
    // The bars span 26 to 54 and 74 to 102 across, leaving a gap of 20 pixels.
    pictures_.push_back({"pause", Draw(kSize, [c](float x, float y) {
                             return std::min(RoundedBox(x, y, c - 24, c, 14, c - 14, 4),
                                             RoundedBox(x, y, c + 24, c, 14, c - 14, 4));
                         })});
    pictures_.push_back({"fuel", Draw(kSize, FuelPump)});
    pictures_.push_back({"bus", Draw(kSize, BusSide)});
    pictures_.push_back({"camera", Draw(kSize, CameraBody)});
    pictures_.push_back({"map", Draw(kSize, FoldedMap)});
    // A constant distance of -1 fills the whole square with opaque white; the loop below then
    // replaces the alpha alone.
    pictures_.push_back({"gradient", Draw(
                                         kSize, [](float, float) { return -1.0f; },
                                         [](float, float) { return 1.0f; })});
    // The gradient's coverage rises from the top down.
    Image& gradient = pictures_.back().image;
    // The reference points into pictures_, so adding another picture before this loop is done
    // could leave it dangling.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Dividing by kSize - 1 lets the ends be exact: row 0 gives 0, row 64 gives 128 and
            // row 127 gives 255.
            gradient.pixels[(static_cast<size_t>(y) * kSize + x) * 4 + 3] =
                static_cast<uint8_t>(y * 255 / (kSize - 1));
        }
    }
}

}  // namespace Engine::Runtime
