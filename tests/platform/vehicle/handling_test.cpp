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

namespace {

// Up to `kmh` on full throttle, then the pedals let go.
void ReachThenRelease(DrivingRange& range, float kmh) {
    range.bus->TurnEngineOnImmediate();
    range.bus->input.throttle = 1.0f;
    ASSERT_GT(range.StepUntil([&] { return range.Speed() >= kmh; }, 60.0f), 0.0f);
    range.bus->input.throttle = 0.0f;
}

}  // namespace

TEST(BusHandling, SlowsOnAReleasedThrottleLikeABusInGear) {
    struct Case {
        float from;        // km/h when the throttle is released
        float maxSeconds;  // until it stands
        float maxMetres;
    };
    // From town speed it rolls on for a while; at parking pace it stops within a metre or two,
    // so a bus that is let go of just before its bay stays in it.
    for (const Case& c : {Case{50, 25, 150}, Case{25, 13, 45}, Case{5, 3, 2.5f}}) {
        SCOPED_TRACE(c.from);
        DrivingRange range;
        ReachThenRelease(range, c.from);
        const Vec3 from = range.Position();
        float seconds = range.StepUntil([&] { return range.Speed() < 0.5f; }, 60.0f);
        float metres = HorizontalDistance(from, range.Position());
        Report("coast-down from " + std::to_string(int(c.from)) + " km/h s", seconds);
        Report("coast-down from " + std::to_string(int(c.from)) + " km/h m", metres);
        EXPECT_GT(seconds, 0.0f);
        EXPECT_LT(seconds, c.maxSeconds);
        EXPECT_LT(metres, c.maxMetres);
        // It stays stopped.
        range.Step(int(3 / kStep));
        EXPECT_LT(std::fabs(range.Speed()), 0.5f);
    }
}

TEST(BusHandling, EngineOffItRollsFurtherThanInGear) {
    DrivingRange inGear, engineOff;
    ReachThenRelease(inGear, 30);
    ReachThenRelease(engineOff, 30);
    engineOff.bus->TurnEngineOff();
    inGear.Step(int(5 / kStep));
    engineOff.Step(int(5 / kStep));
    EXPECT_LT(inGear.Speed(), engineOff.Speed() - 5.0f);
    EXPECT_GT(engineOff.Speed(), 10.0f);
}

TEST(BusHandling, HandbrakeStopsItFromFiftyFive) {
    DrivingRange range;
    ReachThenRelease(range, 55);
    range.bus->input.handbrake = 1.0f;
    const Vec3 from = range.Position();
    float seconds = range.StepUntil([&] { return range.Speed() < 0.5f; }, 20.0f);
    float metres = HorizontalDistance(from, range.Position());
    Report("handbrake stop from 55 km/h s", seconds);
    Report("handbrake stop from 55 km/h m", metres);
    EXPECT_GT(seconds, 0.0f);
    EXPECT_LT(seconds, 5.5f);
    EXPECT_LT(metres, 45.0f);
    // Held on the handbrake, with the throttle pressed against it too.
    range.bus->input.throttle = 1.0f;
    range.Step(int(3 / kStep));
    EXPECT_LT(std::fabs(range.Speed()), 0.5f);
}

// At full lock the tightest circle a driver gets narrows with speed: the bus is not thrown
// round a corner at town speed as it is at walking pace.
TEST(BusHandling, FullLockWidensWithSpeedSoItTakesNoCornerAtPace) {
    struct Case {
        float kmh;
        float minRadius;
        float maxRadius;
    };
    for (const Case& c : {Case{10, 10, 14}, Case{25, 16, 26}, Case{40, 38, 65}}) {
        SCOPED_TRACE(c.kmh);
        DrivingRange range;
        range.bus->TurnEngineOnImmediate();
        range.bus->input.throttle = 1.0f;
        if (c.kmh > 10) {
            ASSERT_GT(range.StepUntil([&] { return range.Speed() >= c.kmh; }, 60.0f), 0.0f);
        }
        range.bus->input.steer = 1.0f;
        for (int i = 0; i < 4 / kStep; ++i) {
            range.Step();
            range.HoldSpeed(c.kmh);
        }
        float turned = 0, travelled = 0;
        Vec3 last = range.Position();
        float lastYaw = range.bus->Object().transform.Rotation().Yaw();
        // A quarter turn's worth of road.
        while (std::fabs(turned) < 90.0f && travelled < 400.0f) {
            range.Step();
            range.HoldSpeed(c.kmh);
            float yaw = range.bus->Object().transform.Rotation().Yaw();
            turned += std::remainder(yaw - lastYaw, 360.0f);
            lastYaw = yaw;
            travelled += HorizontalDistance(last, range.Position());
            last = range.Position();
        }
        float radius = travelled / (std::fabs(turned) * Engine::kDegToRad);
        Report("full-lock radius at " + std::to_string(int(c.kmh)) + " km/h m", radius);
        EXPECT_GT(radius, c.minRadius);
        EXPECT_LT(radius, c.maxRadius);
    }
}
