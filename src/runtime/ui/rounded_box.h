// A rounded box as plain-coloured triangles: the shape the "rounded", "panel" and "circle"
// pictures hold, drawn without sampling a picture. On a software renderer a sampled picture
// costs several times a plain pixel, and these boxes are most of the interface's pixels. The
// edge is smoothed over one window pixel by a rim whose outer side is clear.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace Engine::Runtime {

struct RoundedBox {
    // The box's edge in local units, y up.
    float left = 0, bottom = 0, right = 0, top = 0;
    // Its corners' radii; half the box's size makes it an ellipse.
    float radiusX = 0, radiusY = 0;
    // Half a window pixel in local units: the rim reaches that far to either side of the edge.
    float featherX = 0, featherY = 0;
};

struct BoxPoint {
    Vec2 at;
    // 1 inside the box, 0 on the rim's outer side.
    float coverage = 1;
};

// Three points a triangle. No triangle crosses one of the heights in breaks, so that a shade
// that changes its slope there is still drawn exactly by colours at the triangles' corners.
std::vector<BoxPoint> RoundedBoxTriangles(const RoundedBox& box, const std::vector<float>& breaks);

}  // namespace Engine::Runtime
