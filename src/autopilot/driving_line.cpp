/*
 * Turns ground points into a line with a running distance for each, and answers questions about it
 * by finding the piece that holds a distance. The two arrays grow together in the constructor, so
 * one index serves both. PieceAt needs at least two points, so its callers check Empty() first.
 */
#include "autopilot/driving_line.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zelqor::Autopilot {

using Engine::Vec2;

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float AngleBetween(Vec2 a, Vec2 b) {
    return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b));
}

}  // namespace

DrivingLine::DrivingLine(const std::vector<Vec2>& points) {
    for (Vec2 p : points) {
        // Measured from the last point kept, so no piece is shorter than 0.05 m and the divisions
        // by piece length hold.
        if (!points_.empty() && (p - points_.back()).Length() < 0.05f)
            continue;
        distances_.push_back(points_.empty() ? 0
                                             : distances_.back() + (p - points_.back()).Length());
        points_.push_back(p);
    }
}

size_t DrivingLine::PieceAt(float distance) const {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    const size_t after = static_cast<size_t>(it - distances_.begin());
    // With distances 0, 10, 25, a distance of 10 gives piece 1, and 25 is held to piece 1, the
    // last. Below two points, size() - 2 would wrap round.
    return std::clamp<size_t>(after == 0 ? 0 : after - 1, 0, points_.size() - 2);
}

Vec2 DrivingLine::PointAt(float distance) const {
    if (points_.empty())
        return {};
    if (Empty())
        return points_.front();
    if (distance >= Length()) {
        // Beyond the end the line goes on straight, so that there is always a point to aim at.
        const Vec2 d = DirectionAt(Length());
        return points_.back() + d * (distance - Length());
    }
    const size_t i = PieceAt(std::max(distance, 0.0f));
    const float piece = distances_[i + 1] - distances_[i];
    const float t = piece > 0 ? (std::max(distance, 0.0f) - distances_[i]) / piece : 0;
    return points_[i] + (points_[i + 1] - points_[i]) * t;
}

Vec2 DrivingLine::DirectionAt(float distance) const {
    if (Empty())
        return {0, 1};
    const size_t i = PieceAt(std::clamp(distance, 0.0f, Length()));
    const Vec2 d = points_[i + 1] - points_[i];
    return d * (1.0f / d.Length());
}

float DrivingLine::Project(Vec2 position, float from, float window) const {
    if (Empty())
        return 0;
    const float to = std::min(Length(), from + window);
    float best = std::clamp(from, 0.0f, Length());
    float bestDistance = std::numeric_limits<float>::max();
    for (size_t i = PieceAt(std::max(from, 0.0f)); i + 1 < points_.size() && distances_[i] <= to;
         ++i) {
        const Vec2 a = points_[i];
        const Vec2 ab = points_[i + 1] - a;
        const float length = ab.Length();
        const float t = std::clamp(Dot(position - a, ab) / (length * length), 0.0f, 1.0f);
        // A piece can reach outside the window, so its nearest point is pulled back in before the
        // gap is measured.
        const float along = std::clamp(distances_[i] + t * length, from, to);
        const float gap = (PointAt(along) - position).Length();
        if (gap < bestDistance) {
            bestDistance = gap;
            best = along;
        }
    }
    return best;
}

float DrivingLine::CurvatureAhead(float distance, float reach, float span) const {
    float sharpest = 0;
    for (float s = distance; s < distance + reach && s < Length(); s += 1.0f) {
        // A right-angle corner within the default span gives 1.57 / 8, about 0.2 per metre. Past
        // the end, DirectionAt repeats the last piece, adding no turn.
        const float turn = std::fabs(AngleBetween(DirectionAt(s), DirectionAt(s + span)));
        sharpest = std::max(sharpest, turn / span);
    }
    return sharpest;
}

}  // namespace Zelqor::Autopilot
