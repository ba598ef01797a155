// The car-following model: open road, a standing leader, a leader at the same speed.
#include <gtest/gtest.h>

#include "traffic/car_following.h"

namespace {

using Zelqor::Traffic::DriverStyle;
using Zelqor::Traffic::FollowingAcceleration;
using Zelqor::Traffic::Leader;

// Drives a car at speed towards a leader gap metres ahead moving at leaderSpeed, for seconds;
// returns the smallest gap seen and the car's last speed.
std::pair<float, float> Follow(float speed, float gap, float leaderSpeed, float seconds) {
    const DriverStyle style;
    float smallest = gap;
    for (float t = 0; t < seconds; t += 0.02f) {
        const float a = FollowingAcceleration(style, speed, {gap, leaderSpeed});
        speed = std::max(0.0f, speed + a * 0.02f);
        gap += (leaderSpeed - speed) * 0.02f;
        smallest = std::min(smallest, gap);
    }
    return {smallest, speed};
}

TEST(CarFollowing, SpeedsUpToItsWantedSpeedOnAnOpenRoad) {
    const auto [gap, speed] = Follow(0, 1e9f, 0, 60);
    EXPECT_NEAR(speed, DriverStyle{}.wantedSpeed, 0.5f);
    EXPECT_GT(FollowingAcceleration({}, 0, {}), 1.0f) << "pulls away briskly";
}

TEST(CarFollowing, StopsBehindAStandingLeaderWithoutTouchingIt) {
    struct Case {
        float speed, gap;
    };
    for (const Case c : {Case{12, 60}, Case{12, 35}, Case{6, 12}, Case{0, 5}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, " << c.gap << " m");
        const auto [smallest, speed] = Follow(c.speed, c.gap, 0, 40);
        EXPECT_GT(smallest, 0.5f);
        EXPECT_LT(speed, 0.05f);
    }
}

TEST(CarFollowing, KeepsATimeGapBehindALeaderAtItsOwnSpeed) {
    const DriverStyle style;
    const auto [smallest, speed] = Follow(10, 40, 10, 60);
    EXPECT_NEAR(speed, 10, 0.3f);
    EXPECT_GT(smallest, style.standstillGap + style.headway * 10 * 0.8f);
    EXPECT_EQ(FollowingAcceleration(style, 12, {0.0f, 0}), -style.hardestBraking)
        << "an emergency brakes no harder than the brakes can";
}

}  // namespace
