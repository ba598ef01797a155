/*
 * Builds a driving line piece by piece and answers where a point lies, and which way it faces, at
 * a distance along it. Adding a piece records the length so far in starts_, so starts_ and pieces_
 * stay index for index and starts_ stays in rising order. A query clamps its distance, finds the
 * piece by binary search and leaves the rest to that piece's formula. Joined ends are up to the
 * caller.
 */
#include "scenes/kit/town/lane_path.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Scenes {

using Engine::Vec2;

float PathPiece::Length() const {
    return arc ? radius * std::fabs(sweep) : (b - a).Length();
}

Vec2 PathPiece::PointAt(float distance) const {
    const float length = Length();
    if (!arc)
        return length > 0 ? a + (b - a) * (distance / length) : a;
    // Arc length over radius gives radians: 5 m along a radius of 10 is half a radian.
    const float angle = startAngle + (sweep < 0 ? -1.0f : 1.0f) * distance / radius;
    return centre + Vec2{std::cos(angle), std::sin(angle)} * radius;
}

Vec2 PathPiece::DirectionAt(float distance) const {
    if (!arc) {
        const float length = Length();
        return length > 0 ? (b - a) * (1.0f / length) : Vec2{0, 1};
    }
    const float turn = sweep < 0 ? -1.0f : 1.0f;
    const float angle = startAngle + turn * distance / radius;
    // The tangent is the radius turned a quarter; the sign flips it for a clockwise sweep, so it
    // points along the travel.
    return Vec2{-std::sin(angle), std::cos(angle)} * turn;
}

void LanePath::AddStraight(Vec2 from, Vec2 to) {
    if ((to - from).Length() < 1e-3f)
        return;
    PathPiece piece;
    piece.a = from;
    piece.b = to;
    starts_.push_back(length_);
    length_ += piece.Length();
    pieces_.push_back(piece);
}

void LanePath::AddArc(Vec2 centre, float radius, float startAngle, float sweep) {
    PathPiece piece;
    piece.arc = true;
    piece.centre = centre;
    piece.radius = radius;
    piece.startAngle = startAngle;
    piece.sweep = sweep;
    starts_.push_back(length_);
    length_ += piece.Length();
    pieces_.push_back(piece);
}

// Needs at least one piece. A distance right on a joint belongs to the later piece: with starts 0,
// 10 and 25, distance 10 gives piece 1 and into 0.
const PathPiece& LanePath::Locate(float distance, float& into) const {
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), distance);
    const size_t index = it == starts_.begin() ? 0 : static_cast<size_t>(it - starts_.begin()) - 1;
    into = std::clamp(distance - starts_[index], 0.0f, pieces_[index].Length());
    return pieces_[index];
}

Vec2 LanePath::PointAt(float distance) const {
    if (pieces_.empty())
        return {};
    float into = 0;
    const PathPiece& piece = Locate(std::clamp(distance, 0.0f, length_), into);
    return piece.PointAt(into);
}

Vec2 LanePath::DirectionAt(float distance) const {
    if (pieces_.empty())
        return {0, 1};
    float into = 0;
    const PathPiece& piece = Locate(std::clamp(distance, 0.0f, length_), into);
    return piece.DirectionAt(into);
}

std::vector<Vec2> LanePath::Sample(float step) const {
    std::vector<Vec2> points;
    // Rounding up keeps gaps at or under step: 60 m at 25 makes three gaps of 20. The step must be
    // positive.
    const int count = std::max(1, static_cast<int>(std::ceil(length_ / step)));
    for (int i = 0; i <= count; ++i)
        points.push_back(PointAt(length_ * static_cast<float>(i) / static_cast<float>(count)));
    return points;
}

}  // namespace Zelqor::Scenes
