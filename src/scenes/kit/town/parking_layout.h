// Where a stop's six parking volumes lie around its bay, for a vehicle of a given size (width,
// height, length), in the stop's own frame: origin on the ground at the bay's centre, +z towards
// the bay's front, +x to its right.
//
// The vehicle is expected to carry a body box tagged "Player" over its whole footprint and two
// small boxes tagged "Back" and "Front" 0.5 m deep at its two ends (the vehicle package's
// standard build). Then:
//   the back and front volumes are 1.2 m deep around where the end boxes sit when the vehicle
//   stands centred, so they hold them while it is less than 0.85 m off lengthways;
//   each side volume reaches 0.4 m in under the body's side, so the four are touched while the
//   vehicle is less than 0.4 m off sideways, and they lie well inside its length.
// A vehicle centred in the bay, nose to the front, touches all six; 0.6 m off sideways or
// 1.5 m off lengthways it misses at least one.
#pragma once

#include <array>

#include "platform/core/math.h"
#include "scenes/kit/data/game_data.h"

namespace Zelqor::Scenes {

struct ParkingVolume {
    // In the order of the stop's trigger types: Back, BackLeft, BackRight, Front, FrontLeft,
    // FrontRight.
    int triggerType = 0;
    Engine::Vec3 center;
    Engine::Vec3 size;
};

inline constexpr float kSideTolerance = 0.4f;
inline constexpr float kLengthTolerance = 0.85f;
inline constexpr float kEndMarkerDepth = 0.5f;

std::array<ParkingVolume, 6> ParkingVolumes(Engine::Vec3 vehicleSize);

// The painted bay: where the vehicle's footprint may lie while it counts as parked.
Engine::Vec2 BaySize(Engine::Vec3 vehicleSize);

// Whether a vehicle of this size placed at `vehicle` stands wholly inside the painted bay at
// `bay`, nose towards the bay's front: then it is in all six volumes at once. Partly inside, it
// touches some of them, and a stop's countdown never runs.
bool StandsInBay(const Pose& bay, const Pose& vehicle, Engine::Vec3 vehicleSize);

}  // namespace Zelqor::Scenes
