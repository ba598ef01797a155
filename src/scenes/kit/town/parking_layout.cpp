#include "scenes/kit/town/parking_layout.h"

#include <cmath>

namespace Zelqor::Scenes {

std::array<ParkingVolume, 6> ParkingVolumes(Engine::Vec3 vehicleSize) {
    const float w = vehicleSize.x;
    const float l = vehicleSize.z;
    // Ends: centred on where the end boxes sit; deep enough that the box stays inside while the
    // vehicle is off by less than the tolerance.
    const float endZ = l * 0.5f - kEndMarkerDepth * 0.5f;
    const float endDepth = (kLengthTolerance - kEndMarkerDepth * 0.5f) * 2.0f;
    const Engine::Vec3 endSize{w, 3.0f, endDepth};
    // Sides: from 0.6 m outside the body's side to kSideTolerance in under it, a 2 m stretch
    // starting 1.6 m in from each end.
    const float outside = 0.6f;
    const float sideWidth = outside + kSideTolerance;
    const float sideX = w * 0.5f - kSideTolerance + sideWidth * 0.5f;
    const float sideZ = l * 0.5f - 2.6f;
    const Engine::Vec3 sideSize{sideWidth, 2.0f, 2.0f};
    const float y = 1.5f;
    return {{
        {0, {0, y, -endZ}, endSize},
        {1, {-sideX, y, -sideZ}, sideSize},
        {2, {sideX, y, -sideZ}, sideSize},
        {3, {0, y, endZ}, endSize},
        {4, {-sideX, y, sideZ}, sideSize},
        {5, {sideX, y, sideZ}, sideSize},
    }};
}

Engine::Vec2 BaySize(Engine::Vec3 vehicleSize) {
    return {vehicleSize.x + 2 * kSideTolerance, vehicleSize.z + 2 * kLengthTolerance};
}

bool StandsInBay(const Pose& bay, const Pose& vehicle, Engine::Vec3 vehicleSize) {
    const Engine::Quat intoBay = Engine::Quat::Euler(0, bay.yaw, 0).Inverse();
    const Engine::Quat turn = intoBay * Engine::Quat::Euler(0, vehicle.yaw, 0);
    // Turned round it has the same footprint, but its ends lie in the wrong volumes.
    if ((turn * Engine::Vec3{0, 0, 1}).z <= 0)
        return false;
    const Engine::Vec3 centre = intoBay * (vehicle.position - bay.position);
    const Engine::Vec2 half = BaySize(vehicleSize) * 0.5f;
    for (float across : {-0.5f, 0.5f}) {
        for (float along : {-0.5f, 0.5f}) {
            const Engine::Vec3 corner =
                centre + turn * Engine::Vec3{across * vehicleSize.x, 0, along * vehicleSize.z};
            // On the edge it is as far off as the volumes allow, and touches one no more.
            if (std::abs(corner.x) >= half.x || std::abs(corner.z) >= half.y)
                return false;
        }
    }
    return true;
}

}  // namespace Zelqor::Scenes
