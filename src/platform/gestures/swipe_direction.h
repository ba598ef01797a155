// The eight directions a screen vector is classified into. Angles are measured counter-clockwise
// from the screen's x axis with screen y pointing up; each direction covers the 45° sector
// centred on it. An angle exactly on a boundary belongs to the sector with the smaller centre,
// except 337.5°, which belongs to Right; the zero vector counts as Right.
#pragma once

#include "platform/core/math.h"

namespace Engine::Gestures {

enum class SwipeDirection {
    Right,       // 0°
    UpperRight,  // 45°
    Up,          // 90°
    UpperLeft,   // 135°
    Left,        // 180°
    LowerLeft,   // 225°
    Down,        // 270°
    LowerRight,  // 315°
};

// Any angle in degrees; it is brought into [0, 360) first.
SwipeDirection ClassifyAngle(double degrees);
// A vector within a ten-thousandth of a degree of a boundary counts as on it, so that a vector
// built from a boundary angle classifies as that angle does despite rounding.
SwipeDirection ClassifyVector(Vec2 screenVector);

}  // namespace Engine::Gestures
