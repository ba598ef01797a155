// The autopilot's driving line: distances along it, where a position lies on it, and how
// sharply it bends ahead.
#include "autopilot/driving_line.h"

#include <gtest/gtest.h>

#include <cmath>

#include "autopilot/pilot_driver.h"

namespace {

using Engine::Vec2;
using Zelqor::Autopilot::DrivingLine;

// 50 m north, then a right-angle bend of radius 10 sampled every 15 degrees, then 50 m east.
DrivingLine Bend() {
    std::vector<Vec2> points{{0, 0}, {0, 50}};
    for (int a = 15; a <= 90; a += 15) {
        const float r = static_cast<float>(a) * Engine::kDegToRad;
        points.push_back({10 - 10 * std::cos(r), 50 + 10 * std::sin(r)});
    }
    points.push_back({60, 60});
    return DrivingLine(points);
}

TEST(DrivingLine, MeasuresAlongItAndGoesOnStraightPastItsEnd) {
    const DrivingLine line = Bend();
    EXPECT_NEAR(line.Length(), 50 + 15.7f + 50, 0.2f);
    EXPECT_EQ(line.PointAt(20), (Vec2{0, 20}));
    const Vec2 past = line.PointAt(line.Length() + 5);
    EXPECT_NEAR(past.x, 65, 1e-3);
    EXPECT_NEAR(past.y, 60, 1e-3);
    EXPECT_TRUE(DrivingLine({{1, 1}, {1, 1.01f}}).Empty()) << "points closer than 5 cm join";
}

TEST(DrivingLine, ProjectsWithinItsSearchWindowSoThatALineThatComesBackIsFollowedInOrder) {
    // Out and back along the same street, 4 m apart.
    const DrivingLine line({{0, 0}, {0, 100}, {4, 100}, {4, 0}});
    EXPECT_NEAR(line.Project({1, 30}, 0, 40), 30, 1e-3);
    // Near the start of the line, but the search starts on the way back.
    EXPECT_NEAR(line.Project({3, 30}, 100, 200), 104 + 70, 1e-3);
}

TEST(DrivingLine, SeesTheBendAheadButNotTheStraightBeforeIt) {
    const DrivingLine line = Bend();
    EXPECT_NEAR(line.CurvatureAhead(0, 30), 0, 1e-4) << "straight for 38 m and more";
    EXPECT_NEAR(line.CurvatureAhead(40, 30, 8), 0.1f, 0.02f) << "radius 10";
}

TEST(PilotDriver, SlowsForTheBendAndStopsAtTheEndWithTheHandbrake) {
    const DrivingLine line = Bend();
    Zelqor::Autopilot::PilotVehicle bus;
    bus.forward = {0, 1};
    bus.speed = 11;
    float progress = 0;
    bus.position = {0, 30};
    const auto approaching = Zelqor::Autopilot::DriveAlong(line, progress, bus, true);
    EXPECT_GT(approaching.brake, 0) << "11 m/s is too fast for radius 10 in 20 m";
    EXPECT_NEAR(approaching.steer, 0, 0.05f);

    bus.position = {0, 5};
    bus.speed = 2;
    progress = 0;
    const auto starting = Zelqor::Autopilot::DriveAlong(line, progress, bus, true);
    EXPECT_GT(starting.throttle, 0);
    EXPECT_EQ(starting.brake, 0);

    bus.position = {59.9f, 60};
    bus.forward = {1, 0};
    bus.speed = 0.1f;
    progress = line.Length() - 1;
    const auto there = Zelqor::Autopilot::DriveAlong(line, progress, bus, true);
    EXPECT_TRUE(there.arrived);
    EXPECT_EQ(there.handbrake, 1);
    EXPECT_EQ(there.throttle, 0);
}

TEST(PilotDriver, KeepsItsGapToWhatItMustStopBehind) {
    const DrivingLine line = Bend();
    Zelqor::Autopilot::PilotVehicle bus;
    bus.forward = {0, 1};
    bus.position = {0, 5};
    struct Case {
        float speed, distance, obstacleSpeed;
        bool brakes;
    };
    for (const Case c : {Case{11, 20, 0, true}, Case{9, 80, 0, false}, Case{8, 12, 8, false},
                         Case{1, 2.5f, 0, true}}) {
        SCOPED_TRACE(testing::Message() << c.speed << " m/s, " << c.distance << " m");
        bus.speed = c.speed;
        float progress = 0;
        const auto controls =
            Zelqor::Autopilot::DriveAlong(line, progress, bus, true, {c.distance, c.obstacleSpeed});
        EXPECT_EQ(controls.throttle == 0, c.brakes);
        EXPECT_EQ(controls.brake > 0 || controls.handbrake > 0, c.brakes);
    }
}

TEST(PilotDriver, BacksWithTheBrakePedalSteeringTheRearOntoTheLineAndStopsAtItsEnd) {
    // Straight back south from the origin, the bus facing north.
    const DrivingLine line({{0, 0}, {0, -20}});
    Zelqor::Autopilot::PilotVehicle bus;
    bus.forward = {0, 1};
    float progress = 0;
    const auto starting = Zelqor::Autopilot::BackAlong(line, progress, bus);
    EXPECT_GT(starting.brake, 0) << "held at a standstill, the brake pedal drives backwards";
    EXPECT_EQ(starting.throttle, 0);
    EXPECT_EQ(starting.handbrake, 0);
    EXPECT_NEAR(starting.steer, 0, 0.02f);

    // A metre right of the line: backing with the wheel to the left brings the rear left.
    bus.position = {1, -5};
    bus.speed = -1.5f;
    const auto beside = Zelqor::Autopilot::BackAlong(line, progress, bus);
    EXPECT_LT(beside.steer, -0.1f);

    // Too fast backwards: the handbrake, never the throttle (that would select forwards).
    bus.position = {0, -10};
    bus.speed = -6;
    const auto fast = Zelqor::Autopilot::BackAlong(line, progress, bus);
    EXPECT_GT(fast.handbrake, 0);
    EXPECT_EQ(fast.throttle, 0);
    EXPECT_EQ(fast.brake, 0);

    bus.position = {0, -19.9f};
    bus.speed = -0.1f;
    const auto there = Zelqor::Autopilot::BackAlong(line, progress, bus);
    EXPECT_TRUE(there.arrived);
    EXPECT_EQ(there.handbrake, 1);
}

}  // namespace
