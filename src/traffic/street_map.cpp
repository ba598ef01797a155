/*
 * Measures polylines by distance and works out which paths through a junction cannot be driven
 * together. Lookups find the piece holding a distance, then interpolate within it; the conflict
 * search samples paths through the same lookups.
 */
#include "traffic/street_map.h"

#include <algorithm>

namespace Zelqor::Traffic {

using Engine::Vec2;

// at_ holds each point's distance from the start: (0,0), (3,4), (3,10) give 0, 5, 11.
Polyline::Polyline(std::vector<Vec2> points) : points_(std::move(points)) {
    at_.reserve(points_.size());
    float length = 0;
    for (size_t i = 0; i < points_.size(); ++i) {
        if (i > 0)
            length += (points_[i] - points_[i - 1]).Length();
        at_.push_back(length);
    }
}

// Needs at least two points, as size minus 2 would wrap round; callers check first. With 0, 5, 11,
// a distance of 5 gives piece 1, and so does 11, through the clamp.
size_t Polyline::PieceAt(float distance) const {
    const auto after = std::upper_bound(at_.begin(), at_.end(), distance);
    const auto index = static_cast<size_t>(after - at_.begin());
    return std::clamp<size_t>(index == 0 ? 0 : index - 1, 0, points_.size() - 2);
}

Vec2 Polyline::PointAt(float distance) const {
    if (points_.size() < 2)
        return points_.empty() ? Vec2{} : points_.front();
    const size_t i = PieceAt(distance);
    // Repeated points make a span of zero.
    const float span = at_[i + 1] - at_[i];
    const float t = span > 0 ? std::clamp((distance - at_[i]) / span, 0.0f, 1.0f) : 0.0f;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vec2 Polyline::DirectionAt(float distance) const {
    if (points_.size() < 2)
        return {0, 1};
    const size_t i = PieceAt(distance);
    const Vec2 d = points_[i + 1] - points_[i];
    const float length = d.Length();
    return length > 0 ? d * (1.0f / length) : Vec2{0, 1};
}

namespace {

// Paths closer than this somewhere are two cars' widths too near to share the junction.
constexpr float kConflictDistance = 2.6f;

bool PathsMeet(const Polyline& a, const Polyline& b) {
    for (float s = 0; s <= a.Length(); s += 1.0f) {
        const Vec2 p = a.PointAt(s);
        for (float t = 0; t <= b.Length(); t += 1.0f) {
            if ((b.PointAt(t) - p).Length() < kConflictDistance)
                return true;
        }
    }
    return false;
}

}  // namespace

void StreetMap::LinkConflicts() {
    for (size_t i = 0; i < ways.size(); ++i) {
        Way& a = ways[i];
        if (!a.connector)
            continue;
        // Cleared first, so a second call does not double the entries.
        a.conflicts.clear();
        for (size_t j = 0; j < ways.size(); ++j) {
            const Way& b = ways[j];
            // Connectors from the same lane are left out.
            if (i == j || !b.connector || b.junction != a.junction || b.from == a.from)
                continue;
            if (b.next == a.next || PathsMeet(a.line, b.line))
                a.conflicts.push_back(static_cast<int>(j));
        }
    }
}

}  // namespace Zelqor::Traffic
