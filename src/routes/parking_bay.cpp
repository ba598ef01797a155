/*
 * Projects the bus's offset from the bay onto the bay's axis and its right-hand side, and maps
 * distance to a beep interval. Make must have succeeded before MeasureBay is called, as the
 * projections are in metres only for a flat axis of unit length.
 */
#include "routes/parking_bay.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Routes {
namespace {

using Engine::Vec3;

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

// The right of a driver facing along a flat direction: the vehicle's local x.
Vec3 RightOf(Vec3 forward) {
    return {forward.z, 0, -forward.x};
}

// Zero along +z and 90 along +x, so headings grow to the right.
float Heading(Vec3 flatDirection) {
    return std::atan2(flatDirection.x, flatDirection.z) * Engine::kRadToDeg;
}

}  // namespace

bool ParkingBay::Make(Vec3 centre, Vec3 back, Vec3 front, ParkingBay& bay) {
    const Vec3 along = Flat(front - back);
    // Too short a line has no usable direction; bay is then left untouched.
    if (along.Length() < 1e-4f)
        return false;
    bay.centre = centre;
    bay.axis = along.Normalized();
    return true;
}

BayFigures MeasureBay(const ParkingBay& bay, Vec3 busCentre, Engine::Quat busRotation) {
    BayFigures f;
    const Vec3 offset = Flat(busCentre - bay.centre);
    f.distance = offset.Length();
    f.lengthways = Vec3::Dot(offset, bay.axis);
    f.sideways = Vec3::Dot(offset, RightOf(bay.axis));
    // Two headings differ by at most 360, so one correction is enough: 170 - (-170) = 340 becomes
    // -20.
    float angle = Heading(Flat(busRotation * Vec3{0, 0, 1})) - Heading(bay.axis);
    if (angle > 180.0f)
        angle -= 360.0f;
    if (angle <= -180.0f)
        angle += 360.0f;
    f.angle = angle;
    return f;
}

float BeepInterval(float distance, bool allVolumesTouched) {
    if (allVolumesTouched)
        return kSteadyBeep;
    // A distance that is not finite counts as the edge of the range.
    const float share =
        std::isfinite(distance) ? std::clamp(distance / kParkingAidRange, 0.0f, 1.0f) : 1.0f;
    // At 20 m: 0.15 + 0.85 * 0.5 = 0.575 s.
    return kFastestBeep + (kSlowestBeep - kFastestBeep) * share;
}

}  // namespace Zelqor::Routes
