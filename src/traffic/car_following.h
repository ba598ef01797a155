// How a driver follows what is ahead: the intelligent driver model. It speeds up towards the
// wanted speed on an open road and, behind a leader or before a place to stop, keeps a gap of
// a standstill distance plus a time headway, braking comfortably unless the gap closes faster.
#pragma once

namespace Zelqor::Traffic {

struct DriverStyle {
    float wantedSpeed = 12;       // m/s on an open road
    float acceleration = 1.6f;    // m/s² at most when speeding up
    float comfortBraking = 2.5f;  // m/s² it prefers to brake at
    float hardestBraking = 8.0f;  // m/s²: what the brakes give in an emergency
    float standstillGap = 2.0f;   // m to the leader when both stand
    float headway = 1.2f;         // s of gap per m/s of speed
};

// The leader's rear and speed; a place to stop counts as a leader that stands.
struct Leader {
    float gap = 1e9f;  // m from this car's front, 0 or less when touching
    float speed = 0;
};

// m/s², within [-hardestBraking, acceleration].
float FollowingAcceleration(const DriverStyle& style, float speed, const Leader& leader);

}  // namespace Zelqor::Traffic
