// A whole level driven the way a player drives it: after boarding, only the vehicle's input axes
// (throttle, brake, steering, handbrake) move the bus, from the spawn point over the route's
// points into the end stop's bay, where the arrival countdown finishes the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/number_text.h"
#include "platform/core/log.h"
#include "save/prefs_util.h"
#include "tests/game/level_fixture.h"

namespace {

using namespace LevelTest;
using Zelqor::Save::PrefsUtil;

// Holds the lane and brings the bus to a stop with its origin on target: steers at a point ahead
// on the lane, keeps to a speed from which it can stop gently before target, and pulls the
// handbrake once it is there.
void Drive(VehicleController& bus, Vec3 target) {
    Engine::Vehicle::DrivingInput& input = bus.input;
    const Vec3 position = bus.Object().transform.Position();
    const Vec3 forward = bus.Object().transform.Forward();
    const float remaining = target.z - position.z;

    const Vec3 aim{target.x, 0, position.z + 10};
    const Vec3 toAim = Vec3{aim.x - position.x, 0, aim.z - position.z}.Normalized();
    const float sideways = forward.z * toAim.x - forward.x * toAim.z;
    input.steer = std::clamp(sideways * 4.0f, -1.0f, 1.0f);

    const float speed = bus.SpeedKmh() / 3.6f;
    if (remaining < 0.2f || (remaining < 0.6f && speed < 1.0f)) {
        input.throttle = 0;
        input.brake = 0;
        input.handbrake = 1;
        return;
    }
    input.handbrake = 0;
    const float wanted = std::min(9.0f, std::sqrt(2.0f * 1.2f * (remaining - 0.2f)));
    if (speed < wanted) {
        input.throttle = std::clamp((wanted - speed) * 0.8f, 0.0f, 1.0f);
        input.brake = 0;
    } else {
        input.throttle = 0;
        input.brake = std::clamp((speed - wanted) * 0.8f, 0.0f, 1.0f);
    }
}

TEST(DrivenLevel, FromTheSpawnPointOverTheRouteIntoTheEndStop) {
    LevelScene scene;
    scene.Start();
    ASSERT_TRUE(scene.Board());
    VehicleController& bus = *scene.Vehicle();
    const Level& level = *scene.levels[0];
    const Vec3 bay = level.end->Object().transform.Position();
    Engine::LogCapture log;

    const float began = scene.world.Time().time;
    bool parked = false;
    const bool finished = scene.StepUntil(
        [&] {
            parked = parked || BusStop::AllFlagsSet();
            if (bus.controlEnabled)
                Drive(bus, bay);
            return scene.controller->State() == GameState::Finished;
        },
        90.0f);
    const float took = scene.world.Time().time - began;
    testing::Test::RecordProperty("seconds from boarding to finish", std::to_string(took));

    ASSERT_TRUE(finished) << "the bus stands at " << scene.VehiclePosition().x << ", "
                          << scene.VehiclePosition().z;
    EXPECT_TRUE(parked);
    for (Waypoint* point : LevelScene::Points(level))
        EXPECT_TRUE(point->IsPassed()) << point->Object().transform.Position().z;
    EXPECT_TRUE(Near(scene.VehiclePosition(), bay, 1.2f));
    EXPECT_FALSE(bus.controlEnabled);
    EXPECT_TRUE(scene.Shown("finishSuccess"));
    EXPECT_EQ(PrefsUtil::Coins(), 500 + level.coins);
    EXPECT_GE(PrefsUtil::GetLevelStars(0), 1);
    EXPECT_TRUE(log.Contains(
        "Passed Time Percentage: " +
        Zelqor::Game::FloatText((scene.controller->minutes * 60 + scene.controller->seconds) * 100 /
                                120)));
}

}  // namespace
