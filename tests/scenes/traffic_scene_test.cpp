// The traffic in the driving scene: its car kinds, a light at every approach of the junctions
// the town file names, the Traffic setting applied at once (or the run's own choice), and the bus
// running into a car or the kerb in front of a building.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/rigidbody.h"
#include "platform/prefs/plain_keys.h"
#include "tests/scenes/game_world_fixture.h"
#include "traffic/town_traffic.h"

namespace {

using Engine::Vec3;
using ScenesTest::GameWorld;
using Zelqor::Traffic::TownTraffic;
using Zelqor::Traffic::TrafficDensity;

TownTraffic& OpenDayScene(GameWorld& game) {
    game.Open(Zelqor::Scenes::kDayScene);
    game.Step(2);
    const auto all = game.world.FindAllOfType<TownTraffic>();
    EXPECT_EQ(all.size(), 1u);
    return *all.front();
}

TEST(DaySceneTraffic, ThreeKindsOfCarsAndALightFacingEveryLaneIntoALitJunction) {
    GameWorld game;
    TownTraffic& traffic = OpenDayScene(game);
    ASSERT_EQ(traffic.carTemplates.size(), traffic.kinds.size());
    float shortest = 1e9f, longest = 0;
    for (size_t i = 0; i < traffic.kinds.size(); ++i) {
        ASSERT_NE(traffic.carTemplates[i].Get(), nullptr);
        EXPECT_FALSE(traffic.carTemplates[i]->ActiveSelf()) << "a template stays switched off";
        EXPECT_NE(traffic.carTemplates[i]->GetComponent<Zelqor::Traffic::CarLamps>(), nullptr);
        shortest = std::min(shortest, traffic.kinds[i].length);
        longest = std::max(longest, traffic.kinds[i].length);
    }
    EXPECT_GE(traffic.kinds.size(), 3u);
    EXPECT_GT(longest - shortest, 1.0f) << "sizes that differ";
    // Five junctions where four streets meet.
    EXPECT_EQ(traffic.signalHeads.size(), 20u);
}

TEST(DaySceneTraffic, TheSettingAppliesAtOnceAndTheRunsOwnChoiceOverridesIt) {
    GameWorld game;
    TownTraffic& traffic = OpenDayScene(game);
    ASSERT_NE(traffic.Sim(), nullptr);
    EXPECT_EQ(traffic.Sim()->WantedCars(), 16) << "normal unless set";
    Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Busy));
    game.Step();
    EXPECT_EQ(traffic.Sim()->WantedCars(), 26);
    Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Off));
    game.Step();
    EXPECT_EQ(traffic.Sim()->WantedCars(), 0);
    EXPECT_FALSE(traffic.Sim()->LightsOn()) << "no traffic, no lights";
    traffic.forced = TrafficDensity::Light;
    game.Step();
    EXPECT_EQ(traffic.Sim()->WantedCars(), 8);
    EXPECT_TRUE(traffic.Sim()->LightsOn());
}

// The first street of the town runs along x at z = -110: lane 10 eastwards at z = -113.5, lane 11
// westwards at z = -106.5, the kerbs (which hold a vehicle's body off the pavements and the
// buildings behind them) at z = -117 and -103.
constexpr int kWestwardLane = 11;
constexpr float kSouthKerb = -117, kNorthKerb = -103;

// The bus put on the street at `at`, heading `yaw` degrees (0 along z, 90 along x) at `kmh`.
Engine::Vehicle::VehicleController& BusOnTheStreet(GameWorld& game, Vec3 at, float yaw, float kmh) {
    game.Open(Zelqor::Scenes::kDayScene);
    game.Step(170);  // the level's start: the driver has the controls
    auto* bus = Engine::Vehicle::PlayerVehicle::Current();
    EXPECT_NE(bus, nullptr);
    EXPECT_TRUE(bus->controlEnabled);
    bus->Object().transform.SetPositionAndRotation(at, Engine::Quat::Euler(0, yaw, 0));
    bus->TurnEngineOnImmediate();
    game.Step();
    const float heading = yaw * Engine::kDegToRad;
    bus->Body()->SetVelocity(Vec3{std::sin(heading), 0, std::cos(heading)} * (kmh / 3.6f));
    return *bus;
}

struct Ram {
    float kmh = 0;        // the step before the contact
    float maxTilt = 0;    // degrees, up to a second after it
    float maxHeight = 0;  // of the bus's origin above the road
};

// Holds kmh until the first contact and a second on; then backs away for four seconds.
Ram RunInto(GameWorld& game, Engine::Vehicle::VehicleController& bus, float kmh,
            float& backedAway) {
    Ram ram;
    float sinceContact = -1;
    for (float t = 0; t < 30 && sinceContact < 1; t += ScenesTest::kFrame) {
        const float before = bus.SpeedKmh();
        bus.input.throttle = std::clamp((kmh - before) * 0.5f, 0.0f, 1.0f);
        game.Step();
        if (sinceContact < 0 && bus.Body()->LastContactImpulse() > 0) {
            sinceContact = 0;
            ram.kmh = before;
        } else if (sinceContact >= 0) {
            sinceContact += ScenesTest::kFrame;
        }
        const Engine::Transform& t0 = bus.Object().transform;
        ram.maxTilt = std::max(ram.maxTilt,
                               std::acos(std::clamp(t0.Up().y, -1.0f, 1.0f)) * Engine::kRadToDeg);
        ram.maxHeight = std::max(ram.maxHeight, t0.Position().y);
    }
    const Vec3 from = bus.Object().transform.Position();
    bus.input.throttle = 0;
    bus.input.brake = 1;
    game.Step(200);
    bus.input.brake = 0;
    backedAway = (bus.Object().transform.Position() - from).Length();
    return ram;
}

TEST(DaySceneTraffic, ACarRunIntoStopsWithItsHazardLightsAndTheBusIsWornButStaysOnTheRoad) {
    GameWorld game;
    Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Off));
    auto& bus = BusOnTheStreet(game, {-100, 0, -106.5f}, 90, 0);
    TownTraffic& traffic = *game.world.FindOfType<TownTraffic>();
    ASSERT_NE(traffic.Sim(), nullptr);
    // A car coming the other way, which stops for the bus on its side of the street.
    const int car = traffic.Sim()->AddCarAt(2, kWestwardLane, 30, 0);
    float backed = 0;
    const Ram ram = RunInto(game, bus, 25, backed);
    const Zelqor::Traffic::Car& knocked = traffic.Sim()->Cars()[static_cast<size_t>(car)];
    EXPECT_GT(ram.kmh, 20);
    EXPECT_TRUE(knocked.hazard);
    EXPECT_EQ(knocked.speed, 0);
    EXPECT_EQ(traffic.Collisions(), 1);
    EXPECT_FALSE(bus.isRepaired) << "a knock at 20 km/h and more damages the body";
    EXPECT_LT(ram.maxTilt, 3) << "nothing is thrown";
    EXPECT_LT(ram.maxHeight, 0.3f);
    EXPECT_GT(backed, 3) << "still drivable";
}

TEST(DaySceneTraffic, ACarNudgedAtWalkingPaceIsKnockedTooThoughTheBodyTakesNothing) {
    GameWorld game;
    Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Off));
    auto& bus = BusOnTheStreet(game, {-100, 0, -106.5f}, 90, 0);
    TownTraffic& traffic = *game.world.FindOfType<TownTraffic>();
    ASSERT_NE(traffic.Sim(), nullptr);
    const int car = traffic.Sim()->AddCarAt(2, kWestwardLane, 30, 0);
    game.Step(900);  // the car comes up and stops before the bus
    const Zelqor::Traffic::Car& standing = traffic.Sim()->Cars()[static_cast<size_t>(car)];
    ASSERT_EQ(standing.speed, 0);
    ASSERT_FALSE(standing.hazard);
    float backed = 0;
    const Ram ram = RunInto(game, bus, 1.3f, backed);
    EXPECT_LT(ram.kmh, 1.5f);
    EXPECT_TRUE(standing.hazard);
    EXPECT_EQ(traffic.Collisions(), 1);
    EXPECT_EQ(bus.BodyCondition(), 1);
}

TEST(DaySceneTraffic, TheKerbBeforeABuildingTakenAtAnAngleWearsTheBusWhichStaysOnTheRoad) {
    GameWorld game;
    Engine::PlainKeys::kTraffic.Set(static_cast<int>(TrafficDensity::Off));
    // South-east across the street at 30 km/h, into the kerb at 30 degrees.
    auto& bus = BusOnTheStreet(game, {-80, 0, -108}, 120, 30);
    float backed = 0;
    const Ram ram = RunInto(game, bus, 30, backed);
    EXPECT_GT(ram.kmh, 25);
    EXPECT_LT(bus.BodyCondition(), 0.7f);
    EXPECT_LT(ram.maxTilt, 3);
    EXPECT_LT(ram.maxHeight, 0.3f);
    EXPECT_GT(backed, 1);
    const Vec3 at = bus.Object().transform.Position();
    EXPECT_GT(at.z, kSouthKerb);
    EXPECT_LT(at.z, kNorthKerb);
}

// Back to start, or a level starting at a stop across the town, puts the bus down far from where
// it drove: the streets around its new place are filled at once, as when the drive started,
// rather than a few cars a step appearing out of sight.
TEST(DaySceneTraffic, ABusPutDownAcrossTheTownFindsTheStreetsAroundItFilled) {
    GameWorld game;
    auto& bus = BusOnTheStreet(game, {-56, 0, -113.5f}, 90, 0);
    const TownTraffic& traffic = *game.world.FindOfType<TownTraffic>();
    const Engine::Vec2 there{113.5f, 150};
    const auto aroundThere = [&](auto& occupants, const std::vector<bool>& inUse, float radius) {
        int count = 0;
        for (size_t i = 0; i < occupants.size(); ++i)
            count += inUse[i] && (occupants[i].position - there).Length() < radius;
        return count;
    };
    const auto carsThere = [&] {
        return aroundThere(traffic.Sim()->Cars(), traffic.Sim()->InUse(), 200);
    };
    const auto peopleThere = [&] {
        return aroundThere(traffic.People()->People(), traffic.People()->InUse(), 140);
    };
    bus.Object().transform.SetPositionAndRotation({there.x, 0, there.y},
                                                  Engine::Quat::Euler(0, 0, 0));
    game.Step();
    const int wantedCars = traffic.Sim()->WantedCars();
    EXPECT_GE(carsThere(), wantedCars * 3 / 4) << "filled at once";
    EXPECT_GT(peopleThere(), 10);
    // The few placed far behind it leave at once and come back out of sight.
    game.Step(60);
    EXPECT_EQ(carsThere(), wantedCars);
    EXPECT_EQ(traffic.Collisions(), 0);
}

}  // namespace
