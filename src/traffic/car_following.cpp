/*
 * Turns a driver's style, speed and leader into one acceleration by weighing the pull of the open
 * road against the gap still wanted.
 */
#include "traffic/car_following.h"

#include <algorithm>
#include <cmath>

namespace Zelqor::Traffic {

float FollowingAcceleration(const DriverStyle& style, float speed, const Leader& leader) {
    const float freeRoad = 1 - std::pow(speed / std::max(style.wantedSpeed, 0.1f), 4.0f);
    const float closing = speed - leader.speed;
    const float wantedGap =
        style.standstillGap +
        std::max(0.0f,
                 speed * style.headway +
                     speed * closing / (2 * std::sqrt(style.acceleration * style.comfortBraking)));
    // Keeps the division finite when cars touch; at the default standstill gap the ratio is then
    // at least 20, so braking hits its limit.
    const float gap = std::max(leader.gap, 0.1f);
    const float interaction = (wantedGap / gap) * (wantedGap / gap);
    return std::clamp(style.acceleration * (freeRoad - interaction), -style.hardestBraking,
                      style.acceleration);
}

}  // namespace Zelqor::Traffic
