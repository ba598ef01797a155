#include "runtime/ui/rounded_box.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {
namespace {

// A place on the box's edge: where the inside ends and the rim's clear side lies there.
struct Station {
    Vec2 inner;
    Vec2 outer;
    // The corner whose arc it is on; none for a station on a straight side.
    int quarter = -1;
};

// The inside is the box shrunk by the feather, its corners' radii by as much (down to a sharp
// corner): a cross of two rectangles between four corner arcs around these centres.
struct Inside {
    float centreLeft, centreRight, centreBottom, centreTop;
    float radiusX, radiusY;

    explicit Inside(const RoundedBox& box)
        : radiusX(std::max(box.radiusX - box.featherX, 0.0f)),
          radiusY(std::max(box.radiusY - box.featherY, 0.0f)) {
        centreLeft = box.left + (box.featherX + radiusX);
        centreRight = box.right - (box.featherX + radiusX);
        centreBottom = box.bottom + (box.featherY + radiusY);
        centreTop = box.top - (box.featherY + radiusY);
    }
    float Left() const { return centreLeft - radiusX; }
    float Right() const { return centreRight + radiusX; }
    float Bottom() const { return centreBottom - radiusY; }
    float Top() const { return centreTop + radiusY; }
    // Corners in anticlockwise order from the bottom right.
    Vec2 Centre(int quarter) const {
        return {quarter == 0 || quarter == 1 ? centreRight : centreLeft,
                quarter == 1 || quarter == 2 ? centreTop : centreBottom};
    }
};

// Segments a quarter of a corner needs so that its chords stay within a tenth of a pixel of the
// true curve.
int QuarterSegments(const RoundedBox& box) {
    const float pixels = std::max(box.radiusX / std::max(box.featherX, 1e-6f),
                                  box.radiusY / std::max(box.featherY, 1e-6f)) *
                         0.5f;
    if (pixels <= 0.5f)
        return 1;
    const float step = std::sqrt(0.8f / pixels);
    return std::clamp(static_cast<int>(std::ceil(kPi / 2 / step)), 1, 24);
}

// The way from a corner's centre at step i of segments of the quarter. The quarter's ends point
// exactly along the axes, so that the arcs meet the straight parts of the inside at the very
// same points.
Vec2 Way(int quarter, int i, int segments) {
    static constexpr Vec2 kAxes[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    if (i == 0)
        return kAxes[quarter];
    if (i == segments)
        return kAxes[quarter + 1];
    const float angle =
        (static_cast<float>(quarter) + static_cast<float>(i) / static_cast<float>(segments)) * kPi /
            2 -
        kPi / 2;
    return {std::cos(angle), std::sin(angle)};
}

// Around the box anticlockwise (y up), starting at the bottom of the right side, with a
// station on each side where a break crosses it.
std::vector<Station> Stations(const RoundedBox& box, const Inside& inside,
                              const std::vector<float>& breaks) {
    const int segments = QuarterSegments(box);
    const float sideBottom = box.bottom + box.radiusY, sideTop = box.top - box.radiusY;
    std::vector<float> sideBreaks;
    for (float y : breaks) {
        if (y > sideBottom && y < sideTop)
            sideBreaks.push_back(y);
    }
    std::sort(sideBreaks.begin(), sideBreaks.end());
    std::vector<Station> stations;
    // The rim's outer side is the box grown by the feather.
    auto corner = [&](int quarter) {
        const float sx = quarter == 0 || quarter == 1 ? 1.0f : -1.0f;
        const float sy = quarter == 1 || quarter == 2 ? 1.0f : -1.0f;
        const Vec2 edge{sx > 0 ? box.right : box.left, sy > 0 ? box.top : box.bottom};
        const Vec2 innerCentre = inside.Centre(quarter);
        const Vec2 outerCentre{edge.x - sx * box.radiusX, edge.y - sy * box.radiusY};
        for (int i = 0; i <= segments; ++i) {
            const Vec2 way = Way(quarter, i, segments);
            stations.push_back(
                {{innerCentre.x + inside.radiusX * way.x, innerCentre.y + inside.radiusY * way.y},
                 {outerCentre.x + (box.radiusX + box.featherX) * way.x,
                  outerCentre.y + (box.radiusY + box.featherY) * way.y},
                 quarter});
        }
    };
    auto side = [&](float inner, float outer, float y) {
        stations.push_back({{inner, y}, {outer, y}, -1});
    };
    corner(0);
    for (float y : sideBreaks)
        side(inside.Right(), box.right + box.featherX, y);
    corner(1);
    corner(2);
    for (auto y = sideBreaks.rbegin(); y != sideBreaks.rend(); ++y)
        side(inside.Left(), box.left - box.featherX, *y);
    corner(3);
    return stations;
}

// The part of a convex polygon on one side of a height.
std::vector<Vec2> KeepSide(const std::vector<Vec2>& polygon, float y, bool above) {
    std::vector<Vec2> kept;
    auto inside = [&](Vec2 p) { return above ? p.y >= y : p.y <= y; };
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            kept.push_back(a);
        if (inside(a) != inside(b)) {
            const float t = (y - a.y) / (b.y - a.y);
            kept.push_back({a.x + (b.x - a.x) * t, y});
        }
    }
    return kept;
}

// A fan without the triangles that cover nothing.
void AddFan(const std::vector<Vec2>& polygon, std::vector<BoxPoint>& out) {
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const Vec2 a = polygon[0], b = polygon[i], c = polygon[i + 1];
        if ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y) == 0)
            continue;
        out.insert(out.end(), {{a, 1}, {b, 1}, {c, 1}});
    }
}

// A convex piece of the inside, cut into bands between the (sorted) breaks.
void AddPiece(const std::vector<Vec2>& piece, const std::vector<float>& cuts,
              std::vector<BoxPoint>& out) {
    std::vector<Vec2> rest = piece;
    for (float y : cuts) {
        AddFan(KeepSide(rest, y, false), out);
        rest = KeepSide(rest, y, true);
    }
    AddFan(rest, out);
}

void AddRectangle(float left, float bottom, float right, float top, const std::vector<float>& cuts,
                  std::vector<BoxPoint>& out) {
    if (right > left && top > bottom)
        AddPiece({{left, bottom}, {right, bottom}, {right, top}, {left, top}}, cuts, out);
}

}  // namespace

std::vector<BoxPoint> RoundedBoxTriangles(const RoundedBox& box, const std::vector<float>& breaks) {
    std::vector<BoxPoint> triangles;
    if (box.right <= box.left || box.top <= box.bottom)
        return triangles;
    const Inside inside(box);
    const std::vector<Station> stations = Stations(box, inside, breaks);
    std::vector<float> cuts(breaks);
    std::sort(cuts.begin(), cuts.end());

    // The inside as few large pieces with edges along the axes: a software renderer fills the
    // middle of a large piece in whole blocks and pays extra only along the pieces' edges, which
    // a fan of long thin triangles would lay across the whole box.
    AddRectangle(inside.centreLeft, inside.Bottom(), inside.centreRight, inside.Top(), cuts,
                 triangles);
    AddRectangle(inside.Left(), inside.centreBottom, inside.centreLeft, inside.centreTop, cuts,
                 triangles);
    AddRectangle(inside.centreRight, inside.centreBottom, inside.Right(), inside.centreTop, cuts,
                 triangles);
    // Each corner a fan around its centre over its arc.
    for (size_t i = 0; i + 1 < stations.size(); ++i) {
        const Station& a = stations[i];
        const Station& b = stations[i + 1];
        if (a.quarter >= 0 && a.quarter == b.quarter)
            AddPiece({inside.Centre(a.quarter), a.inner, b.inner}, cuts, triangles);
    }

    // The rim, fading from the inside's colour to clear.
    for (size_t i = 0; i < stations.size(); ++i) {
        const Station& a = stations[i];
        const Station& b = stations[(i + 1) % stations.size()];
        if (a.outer == b.outer)
            continue;
        triangles.insert(triangles.end(), {{a.inner, 1}, {a.outer, 0}, {b.outer, 0}});
        triangles.insert(triangles.end(), {{a.inner, 1}, {b.outer, 0}, {b.inner, 1}});
    }
    return triangles;
}

}  // namespace Engine::Runtime
