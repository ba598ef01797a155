// The parking aid's figures for a bus placed at known offsets from bays facing several ways.
#include "routes/parking_bay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Engine::Quat;
using Engine::Vec3;
using Zelqor::Routes::BayFigures;
using Zelqor::Routes::BeepInterval;
using Zelqor::Routes::MeasureBay;
using Zelqor::Routes::ParkingBay;

// A 14 m bay at centre, its front towards heading (degrees, 0 facing +z, 90 facing +x).
ParkingBay BayFacing(float heading, Vec3 centre) {
    // Both markers sit 7 m from the centre along the turned z axis and 0.4 m above it. For heading
    // 90 the front lands at centre + {7, 0.4, 0}.
    const Quat r = Quat::AngleAxis(heading, {0, 1, 0});
    ParkingBay bay;
    EXPECT_TRUE(ParkingBay::Make(centre, centre + r * Vec3{0, 0.4f, -7},
                                 centre + r * Vec3{0, 0.4f, 7}, bay));
    return bay;
}

TEST(ParkingBayFigures, ABusAtKnownOffsetsFromTheBay) {
    const struct {
        const char* name;
        // In the bay's frame: metres to the right, metres forward, degrees turned right.
        float right, forward, turn;
        // Figures are listed as distance, lengthways, sideways, angle, so the forward input lands
        // before the right one: right 0.6 and forward -1.5 become {hypot, -1.5, 0.6, ...}.
        BayFigures expected;
    } cases[] = {
        {"centred", 0, 0, 0, {0, 0, 0, 0}},
        {"0.6 m sideways", 0.6f, 0, 0, {0.6f, 0, 0.6f, 0}},
        {"0.6 m to the left", -0.6f, 0, 0, {0.6f, 0, -0.6f, 0}},
        {"1.5 m lengthways", 0, 1.5f, 0, {1.5f, 1.5f, 0, 0}},
        {"1.5 m short", 0, -1.5f, 0, {1.5f, -1.5f, 0, 0}},
        {"10 degrees turned", 0, 0, 10, {0, 0, 0, 10}},
        {"10 degrees to the left", 0, 0, -10, {0, 0, 0, -10}},
        {"all at once", 0.6f, -1.5f, 10, {std::hypot(0.6f, 1.5f), -1.5f, 0.6f, 10}},
        {"nosing in from 30 m", 3, -30, 25, {std::hypot(3.0f, 30.0f), -30, 3, 25}},
        {"the wrong way round", 0, 0, 180, {0, 0, 0, 180}},
    };
    // Heading 170 with a turn of 25 puts the bus at 195 degrees, so the expected 25 must survive
    // the wrap past 180.
    for (float heading : {0.0f, 90.0f, -135.0f, 170.0f}) {
        const Vec3 centre{120, 0.2f, -45};
        const ParkingBay bay = BayFacing(heading, centre);
        const Quat bayRotation = Quat::AngleAxis(heading, {0, 1, 0});
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", bay heading " + std::to_string(heading));
            // The bus's root stands on the ground, lower than the bay's centre marker.
            const Vec3 bus = centre + bayRotation * Vec3{c.right, -0.2f, c.forward};
            const Quat busRotation = Quat::AngleAxis(heading + c.turn, {0, 1, 0});
            const BayFigures f = MeasureBay(bay, bus, busRotation);
            // The bus root is 0.2 m below the centre, yet the centred case expects distance 0:
            // height must stay out of the figure.
            EXPECT_NEAR(f.distance, c.expected.distance, 1e-3f);
            EXPECT_NEAR(f.lengthways, c.expected.lengthways, 1e-3f);
            EXPECT_NEAR(f.sideways, c.expected.sideways, 1e-3f);
            // A half turn may come out as 180 or -180, both the same pose, so the sign is ignored
            // here.
            if (std::fabs(c.expected.angle) == 180.0f) {
                EXPECT_NEAR(std::fabs(f.angle), 180.0f, 1e-2f);
            } else {
                EXPECT_NEAR(f.angle, c.expected.angle, 1e-2f);
            }
        }
    }
}

TEST(ParkingBayFigures, ABusTiltedOnAKerbKeepsItsHeading) {
    const ParkingBay bay = BayFacing(0, {});
    // The right-hand turn applies first: a 6 degree roll about the bus's own forward axis, which
    // leaves that axis where it was. The 10 degree heading then turns it.
    const Quat leaning = Quat::AngleAxis(10, {0, 1, 0}) * Quat::AngleAxis(6, {0, 0, 1});
    EXPECT_NEAR(MeasureBay(bay, {}, leaning).angle, 10.0f, 0.1f);
}

TEST(ParkingBayFigures, ABayNeedsItsBackAndFrontApart) {
    ParkingBay bay;
    // Back and front share x and z and differ by 2 m in height alone, which gives the bay no
    // direction along the ground, so Make must return false.
    EXPECT_FALSE(ParkingBay::Make({}, {1, 0, 1}, {1, 3, 1}, bay)) << "one above the other";
}

TEST(ParkingBayBeeps, FasterAsTheBusClosesInAndSteadyWhenParked) {
    EXPECT_FLOAT_EQ(BeepInterval(40, false), Zelqor::Routes::kSlowestBeep);
    // Ten times the distance gives the same interval as 40 m, so the interval is capped there.
    EXPECT_FLOAT_EQ(BeepInterval(400, false), Zelqor::Routes::kSlowestBeep);
    EXPECT_FLOAT_EQ(BeepInterval(0, false), Zelqor::Routes::kFastestBeep);
    float previous = BeepInterval(40, false);
    // Each metre from 39 down to 0 must give a strictly shorter interval than the one before, so a
    // flat stretch inside 40 m fails.
    for (float d = 39; d >= 0; d -= 1) {
        const float interval = BeepInterval(d, false);
        EXPECT_LT(interval, previous) << d;
        previous = interval;
    }
    // The parked flag outranks distance: at 0.5 m it still gives a shorter interval than an
    // unparked bus at 0 m.
    EXPECT_LT(BeepInterval(0.5f, true), BeepInterval(0.0f, false));
    // NaN compares false with every number and can slip through a range check, so its result is
    // pinned to the slowest beep.
    EXPECT_FLOAT_EQ(BeepInterval(std::numeric_limits<float>::quiet_NaN(), false),
                    Zelqor::Routes::kSlowestBeep);
}

}  // namespace
