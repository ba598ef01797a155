// The bus's handling on flat ground, driven headless through the real physics: the figures a
// driver feels, each within the range the town's levels are timed for.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/platform/vehicle/vehicle_fixture.h"

using Engine::Vec3;
using VehicleTest::DrivingRange;
using VehicleTest::kStep;

namespace {

void Report(const std::string& name, float value) {
    std::printf("[ handling ] %s: %.2f\n", name.c_str(), value);
    testing::Test::RecordProperty(name, std::to_string(value));
}

float HorizontalDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

TEST(BusHandling, AcceleratesToFiftyInTenToFifteenSecondsAndTopsOutNearEighty) {
    DrivingRange range;
    range.bus->TurnEngineOnImmediate();
    range.Step(50);
    range.bus->input.throttle = 1.0f;
    float toFifty = range.StepUntil([&] { return range.Speed() >= 50.0f; }, 60.0f);
    Report("0-50 km/h seconds", toFifty);
    EXPECT_GE(toFifty, 10.0f);
    EXPECT_LE(toFifty, 15.0f);

    float top = 0;
    for (int i = 0; i < 120 / kStep; ++i) {
        range.Step();
        top = std::max(top, range.Speed());
    }
    Report("top speed km/h", top);
    EXPECT_GT(top, 75.0f);
    EXPECT_LT(top, 85.0f);
    // Two and a half kilometres with the wheel straight: it keeps its heading.
    EXPECT_NEAR(range.bus->Object().transform.Rotation().Yaw(), 0.0f, 1.0f);
}

TEST(BusHandling, BrakesToAStopFromFiftyInUnderThirtyMetres) {
    DrivingRange range;
    range.bus->TurnEngineOnImmediate();
    range.bus->input.throttle = 1.0f;
    ASSERT_GT(range.StepUntil([&] { return range.Speed() >= 50.0f; }, 60.0f), 0.0f);
    range.bus->input.throttle = 0.0f;
    range.bus->input.brake = 1.0f;
    Vec3 from = range.Position();
    float seconds = range.StepUntil([&] { return range.Speed() < 0.5f; }, 30.0f);
    float distance = HorizontalDistance(from, range.Position());
    Report("stopping distance from 50 km/h m", distance);
    Report("stopping time from 50 km/h s", seconds);
    EXPECT_GT(seconds, 0.0f);
    EXPECT_LT(distance, 30.0f);
    EXPECT_GT(distance, 10.0f);
}

TEST(BusHandling, TurnsOnARadiusNearTwelveMetresAtFullLock) {
    DrivingRange range;
    range.bus->TurnEngineOnImmediate();
    range.bus->input.steer = 1.0f;
    // Settle into the circle at walking pace, then measure over half a minute.
    for (int i = 0; i < 10 / kStep; ++i) {
        range.Step();
        range.HoldSpeed(10.0f);
    }
    float startYaw = range.bus->Object().transform.Rotation().Yaw();
    float turned = 0, travelled = 0;
    Vec3 last = range.Position();
    float lastYaw = startYaw;
    for (int i = 0; i < 30 / kStep; ++i) {
        range.Step();
        range.HoldSpeed(10.0f);
        float yaw = range.bus->Object().transform.Rotation().Yaw();
        float delta = std::remainder(yaw - lastYaw, 360.0f);
        turned += delta;
        lastYaw = yaw;
        travelled += HorizontalDistance(last, range.Position());
        last = range.Position();
    }
    // Steering right turns clockwise seen from above: the heading grows.
    EXPECT_GT(turned, 0.0f);
    float radius = travelled / (std::fabs(turned) * Engine::kDegToRad);
    Report("turn radius m", radius);
    EXPECT_GT(radius, 10.0f);
    EXPECT_LT(radius, 14.0f);
}

TEST(BusHandling, StaysUprightInAFullLockTurnAtForty) {
    DrivingRange range;
    range.bus->TurnEngineOnImmediate();
    range.bus->input.throttle = 1.0f;
    ASSERT_GT(range.StepUntil([&] { return range.Speed() >= 40.0f; }, 60.0f), 0.0f);
    range.bus->input.steer = 1.0f;
    float worstTilt = 0;
    for (int i = 0; i < 15 / kStep; ++i) {
        range.HoldSpeed(40.0f);
        range.Step();
        worstTilt = std::max(worstTilt, range.Tilt());
        ASSERT_GT(range.bus->WheelsOnGround(), 2) << "lifted at step " << i;
    }
    Report("worst lean in a full-lock turn at 40 km/h deg", worstTilt);
    EXPECT_LT(worstTilt, 10.0f);
    EXPECT_EQ(range.bus->WheelsOnGround(), 4);
}
