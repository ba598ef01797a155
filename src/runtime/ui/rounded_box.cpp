#include "runtime/ui/rounded_box.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {
namespace {

// A place on the box's edge: where the inside ends and the rim's clear side lies there.
struct Station {
    Vec2 inner;
    Vec2 outer;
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

// Around the box anticlockwise (y up), starting at the bottom of the right side, with a
// station on each side where a break crosses it.
std::vector<Station> Stations(const RoundedBox& box, const std::vector<float>& breaks) {
    const int segments = QuarterSegments(box);
    const float sideBottom = box.bottom + box.radiusY, sideTop = box.top - box.radiusY;
    std::vector<float> sideBreaks;
    for (float y : breaks) {
        if (y > sideBottom && y < sideTop)
            sideBreaks.push_back(y);
    }
    std::sort(sideBreaks.begin(), sideBreaks.end());
    std::vector<Station> stations;
    // The inside is the box shrunk by the feather, its corners' radii by as much (down to a sharp
    // corner); the rim's outer side is the box grown by the feather.
    const float innerX = std::max(box.radiusX - box.featherX, 0.0f);
    const float innerY = std::max(box.radiusY - box.featherY, 0.0f);
    auto corner = [&](int quarter) {
        const float sx = quarter == 0 || quarter == 1 ? 1.0f : -1.0f;
        const float sy = quarter == 1 || quarter == 2 ? 1.0f : -1.0f;
        const Vec2 edge{sx > 0 ? box.right : box.left, sy > 0 ? box.top : box.bottom};
        const Vec2 innerCentre{edge.x - sx * (box.featherX + innerX),
                               edge.y - sy * (box.featherY + innerY)};
        const Vec2 outerCentre{edge.x - sx * box.radiusX, edge.y - sy * box.radiusY};
        for (int i = 0; i <= segments; ++i) {
            const float angle = (static_cast<float>(quarter) +
                                 static_cast<float>(i) / static_cast<float>(segments)) *
                                    kPi / 2 -
                                kPi / 2;
            const Vec2 way{std::cos(angle), std::sin(angle)};
            stations.push_back({{innerCentre.x + innerX * way.x, innerCentre.y + innerY * way.y},
                                {outerCentre.x + (box.radiusX + box.featherX) * way.x,
                                 outerCentre.y + (box.radiusY + box.featherY) * way.y}});
        }
    };
    auto side = [&](float x, float way, float y) {
        stations.push_back({{x - way * box.featherX, y}, {x + way * box.featherX, y}});
    };
    corner(0);
    for (float y : sideBreaks)
        side(box.right, 1, y);
    corner(1);
    corner(2);
    for (auto y = sideBreaks.rbegin(); y != sideBreaks.rend(); ++y)
        side(box.left, -1, *y);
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

void AddFan(const std::vector<Vec2>& polygon, std::vector<BoxPoint>& out) {
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        out.push_back({polygon[0], 1});
        out.push_back({polygon[i], 1});
        out.push_back({polygon[i + 1], 1});
    }
}

}  // namespace

std::vector<BoxPoint> RoundedBoxTriangles(const RoundedBox& box, const std::vector<float>& breaks) {
    std::vector<BoxPoint> triangles;
    if (box.right <= box.left || box.top <= box.bottom)
        return triangles;
    const std::vector<Station> stations = Stations(box, breaks);
    // The inside, cut into bands between the breaks.
    std::vector<Vec2> inside;
    inside.reserve(stations.size());
    for (const Station& s : stations)
        inside.push_back(s.inner);
    std::vector<float> cuts(breaks);
    std::sort(cuts.begin(), cuts.end());
    std::vector<Vec2> rest = inside;
    for (float y : cuts) {
        AddFan(KeepSide(rest, y, false), triangles);
        rest = KeepSide(rest, y, true);
    }
    AddFan(rest, triangles);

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
