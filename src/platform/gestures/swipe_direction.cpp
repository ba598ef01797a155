/*
 * Sorts a screen vector into one of eight 45° sectors by turning it into an angle and rounding
 * that to a sector index. ClassifyVector snaps angles that lie almost on a boundary and leaves the
 * choice to ClassifyAngle, whose cast needs SwipeDirection to stay in counter-clockwise order from
 * Right.
 */
#include "platform/gestures/swipe_direction.h"

#include <cmath>

namespace Engine::Gestures {

namespace {

constexpr double kSector = 45.0;
constexpr double kHalfSector = 22.5;
constexpr double kBoundaryTolerance = 1e-4;

}  // namespace

SwipeDirection ClassifyAngle(double degrees) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 below.
    double angle = std::fmod(degrees, 360.0);
    if (angle < 0)
        angle += 360.0;
    // Right spans [337.5, 360) and [0, 22.5], both boundaries included.
    if (angle <= kHalfSector || angle >= 360.0 - kHalfSector)
        return SwipeDirection::Right;
    // Every other sector k spans (45k - 22.5, 45k + 22.5]: its upper boundary is its own.
    return static_cast<SwipeDirection>(
        static_cast<int>(std::ceil((angle - kHalfSector) / kSector)));
}

SwipeDirection ClassifyVector(Vec2 screenVector) {
    if (screenVector.x == 0 && screenVector.y == 0)
        return SwipeDirection::Right;
    double angle =
        std::atan2(double{screenVector.y}, double{screenVector.x}) * 180.0 / std::acos(-1.0);
    if (angle < 0)
        angle += 360.0;
    double nearestBoundary = std::round((angle - kHalfSector) / kSector) * kSector + kHalfSector;
    if (std::abs(angle - nearestBoundary) < kBoundaryTolerance)
        angle = nearestBoundary;
    return ClassifyAngle(angle);
}

}  // namespace Engine::Gestures
