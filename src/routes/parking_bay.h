// Where a bus stands against a parking bay, in the bay's own terms, and how fast the parking
// aid's tone beeps for it. Plain geometry on the ground plane: heights do not count.
#pragma once

#include "platform/core/math.h"

namespace Zelqor::Routes {

// A bay: its centre and the direction from its back to its front (along which a bus parks).
struct ParkingBay {
    Engine::Vec3 centre;
    // On the ground plane, of unit length.
    Engine::Vec3 axis{0, 0, 1};

    // The bay whose back end is at back and front end at front; centre as given. None (false)
    // when back and front are one point seen from above.
    static bool Make(Engine::Vec3 centre, Engine::Vec3 back, Engine::Vec3 front, ParkingBay& bay);
};

struct BayFigures {
    // Metres from the bay's centre to the bus's centre.
    float distance = 0;
    // Metres along the axis: positive when the bus's centre is past the bay's centre towards its
    // front, negative when short of it.
    float lengthways = 0;
    // Metres across the axis: positive to the right, as a driver facing the bay's front sees it.
    float sideways = 0;
    // Degrees from the bay's axis to the bus's heading, -180..180, positive turned to the right.
    float angle = 0;
};

// busCentre and busRotation: the placement of the bus's root (the ground under the middle of
// its body).
BayFigures MeasureBay(const ParkingBay& bay, Engine::Vec3 busCentre, Engine::Quat busRotation);

// Seconds between two beeps: slowest at the edge of the aid's range, faster as the bus closes
// in, and one beep right after the other (a steady tone) once it is parked in all six volumes.
float BeepInterval(float distance, bool allVolumesTouched);

inline constexpr float kParkingAidRange = 40.0f;
inline constexpr float kSlowestBeep = 1.0f;
inline constexpr float kFastestBeep = 0.15f;
// About the length of the "beep" clip, so that the beeps join up.
inline constexpr float kSteadyBeep = 0.08f;

}  // namespace Zelqor::Routes
