/*
 * Turns a polyline into closely spaced points with a running distance and a planned speed for
 * each, and answers questions by distance along that line. The constructor does all the planning;
 * afterwards only tracked_ changes. Track moves it along with the vehicle, and SidewaysOffset
 * measures from it, so Track has to be called first for each new position. With fewer than two
 * points the queries return fixed fallback values.
 */
#include "game/autopilot/course.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Game {

using Engine::Vec2;

namespace {

constexpr float kSpacing = 1.0f;
// Turns are measured over this many points on either side, so that a corner of a polyline
// reads as the bend the vehicle will really drive round it.
constexpr int kTurnSpan = 3;
// Below this the vehicle barely moves; the speed never plans lower before the end.
constexpr float kCreepSpeed = 0.6f;

// The unsigned angle between two directions, 0 to pi. atan2 needs no unit vectors: (1, 0) and (0,
// 2) give cross 2 and dot 0, so pi / 2.
float Angle(Vec2 a, Vec2 b) {
    const float cross = a.x * b.y - a.y * b.x;
    return std::fabs(std::atan2(cross, Dot(a, b)));
}

}  // namespace

Course::Course(const std::vector<CoursePoint>& line, float cruiseSpeed, float turnAcceleration,
               float braking) {
    // Resample every metre or so, each piece of the line on its own so that its corners stay.
    std::vector<float> caps;
    for (size_t i = 0; i < line.size(); ++i) {
        const Vec2 at = line[i].at;
        if (points_.empty()) {
            points_.push_back(at);
            caps.push_back(line[i].maxSpeed);
            continue;
        }
        const Vec2 from = points_.back();
        const float length = (at - from).Length();
        // Drops near-duplicates, so that distances_ strictly increases. The next piece then starts
        // from the last kept point.
        if (length < 0.05f)
            continue;
        // A piece of 2.6 m gets 3 equal steps of about 0.87 m; one of 0.3 m rounds to 0 and is
        // raised to 1, so its end point is still added.
        const int steps = std::max(1, static_cast<int>(std::round(length / kSpacing)));
        // A point's limit applies to the piece that leaves it, so points along this piece take the
        // limit of the line point before.
        const float cap = line[i - 1].maxSpeed;
        for (int k = 1; k <= steps; ++k) {
            points_.push_back(from + (at - from) * (static_cast<float>(k) / steps));
            caps.push_back(cap);
        }
    }
    distances_.assign(points_.size(), 0.0f);
    for (size_t i = 1; i < points_.size(); ++i)
        distances_[i] = distances_[i - 1] + (points_[i] - points_[i - 1]).Length();
    length_ = distances_.empty() ? 0.0f : distances_.back();
    PlanSpeeds(caps, cruiseSpeed, turnAcceleration, braking);
}

// The order of the passes matters: limits and bends first, then braking backwards from the end,
// and the creep speed last, as the braking pass would pull it down again.
void Course::PlanSpeeds(const std::vector<float>& caps, float cruiseSpeed, float turnAcceleration,
                        float braking) {
    const size_t n = points_.size();
    speeds_.assign(n, cruiseSpeed);
    for (size_t i = 0; i < n; ++i) {
        speeds_[i] = std::min(speeds_[i], caps[i]);
        const size_t before = i >= kTurnSpan ? i - kTurnSpan : 0;
        const size_t after = std::min(n - 1, i + kTurnSpan);
        // The first and last points have a neighbour on one side only, so no bend can be measured
        // there.
        if (before == i || after == i)
            continue;
        const float bend = Angle(points_[i] - points_[before], points_[after] - points_[i]);
        const float span = distances_[after] - distances_[before];
        if (bend > 1e-3f && span > 0) {
            // Arc length divided by angle gives the radius, and v * v / r = a gives the speed. At
            // a right-angled corner with points 1 m apart, span 6 and bend 1.57 give a radius of
            // 3.82; a turnAcceleration of 2 then allows about 2.76.
            const float radius = span / bend;
            speeds_[i] = std::min(speeds_[i], std::sqrt(turnAcceleration * radius));
        }
    }
    if (n == 0)
        return;
    // Brake in time for every later limit, to a stop at the end.
    speeds_[n - 1] = 0;
    // Uses v * v = next * next + 2 * braking * gap. With braking 2 and gaps of 1 m, the speeds
    // back from the end are at most 0, 2, 2.83. Testing before the decrement keeps the unsigned
    // index from wrapping.
    for (size_t i = n - 1; i-- > 0;) {
        const float gap = distances_[i + 1] - distances_[i];
        speeds_[i] =
            std::min(speeds_[i], std::sqrt(speeds_[i + 1] * speeds_[i + 1] + 2.0f * braking * gap));
    }
    // Without this the plan could sink to almost nothing just short of the end. The last point is
    // left out and stays 0, and a limit below the creep speed still holds.
    for (size_t i = 0; i + 1 < n; ++i)
        speeds_[i] = std::max(speeds_[i], std::min(kCreepSpeed, caps[i]));
}

// Needs at least two points, or size() - 2 would wrap; callers check that. With distances 0, 1, 2,
// a distance of 1.25 gives piece 1 and share 0.25, while 3 stays on piece 1 with share 2, because
// the share is not clamped here.
size_t Course::Piece(float distance, float& share) const {
    const auto it = std::upper_bound(distances_.begin(), distances_.end(), distance);
    size_t piece = it == distances_.begin() ? 0 : static_cast<size_t>(it - distances_.begin()) - 1;
    piece = std::min(piece, points_.size() - 2);
    const float length = distances_[piece + 1] - distances_[piece];
    share = length > 0 ? (distance - distances_[piece]) / length : 0.0f;
    return piece;
}

Vec2 Course::PointAt(float distance) const {
    if (points_.size() < 2)
        return points_.empty() ? Vec2{} : points_.front();
    float share = 0;
    const size_t piece = Piece(distance, share);
    // The share runs outside 0..1 beyond the ends: the line goes on straight.
    return points_[piece] + (points_[piece + 1] - points_[piece]) * share;
}

Vec2 Course::DirectionAt(float distance) const {
    if (points_.size() < 2)
        return {0, 1};
    float share = 0;
    const size_t piece = Piece(distance, share);
    return Normalized(points_[piece + 1] - points_[piece]);
}

float Course::SpeedAt(float distance) const {
    if (points_.size() < 2)
        return 0;
    if (distance >= length_)
        return 0;
    float share = 0;
    const size_t piece = Piece(std::max(distance, 0.0f), share);
    share = std::clamp(share, 0.0f, 1.0f);
    // Interpolates between the two ends of the piece: speeds 2 and 1 at share 0.25 give 1.75.
    return speeds_[piece] + (speeds_[piece + 1] - speeds_[piece]) * share;
}

// Finds the nearest point of the line, but looks only from about 1 m behind the last progress to
// the window ahead, so a route that crosses itself or doubles back does not make the progress
// jump.
float Course::Track(Vec2 position, float window) {
    if (points_.size() < 2)
        return tracked_;
    float best = tracked_;
    float bestGap = std::numeric_limits<float>::max();
    float share = 0;
    size_t first = Piece(std::max(tracked_ - 1.0f, 0.0f), share);
    for (size_t i = first; i + 1 < points_.size() && distances_[i] <= tracked_ + window; ++i) {
        const Vec2 a = points_[i];
        const Vec2 piece = points_[i + 1] - a;
        const float length = distances_[i + 1] - distances_[i];
        if (length <= 0)
            continue;
        // Projects the position onto the piece, as a share of its length, clamped so that the
        // nearest point stays between its ends.
        const float t = std::clamp(Dot(position - a, piece) / (length * length), 0.0f, 1.0f);
        const float gap = (position - (a + piece * t)).Length();
        if (gap < bestGap) {
            bestGap = gap;
            best = distances_[i] + length * t;
        }
    }
    // The first piece searched may begin more than 1 m back, so the step back is limited here:
    // from 20.5, a best of 19.2 becomes 19.5.
    tracked_ = std::max(best, tracked_ - 1.0f);
    return tracked_;
}

// Negative before the end and positive beyond it, measured along the direction of the last piece.
float Course::PastEnd(Vec2 position) const {
    if (points_.size() < 2)
        return 0;
    return Dot(position - points_.back(), DirectionAt(length_));
}

// Positive when the position is to the right of the line at the tracked distance.
float Course::SidewaysOffset(Vec2 position) const {
    if (points_.size() < 2)
        return 0;
    return Dot(position - PointAt(tracked_), RightOf(DirectionAt(tracked_)));
}

}  // namespace Zelqor::Game
