// The driver's controls reaching the player's bus through the drive link, on flat ground with
// the real vehicle physics and driving camera: what a player's keys do.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "runtime/drive_link.h"
#include "runtime/input/rumble_feel.h"

namespace Engine::Runtime {
namespace {

class RuntimeDriveLink : public ::testing::Test {
  protected:
    void SetUp() override {
        world.AddModule<PhysicsWorld>(world);
        world.Build([&] {
            SceneObject& ground = world.CreateObject("Ground");
            ground.transform.SetPosition({0, -0.5f, 300});
            ground.AddComponent<BoxCollider>().size = {1000, 1, 1000};
            bus = &Vehicle::BuildVehicle(world.CreateObject("Bus"));
            SceneObject& camera = world.CreateObject("Camera");
            camera.AddComponent<Camera>();
            camera.AddComponent<Vehicle::VehicleCamera>();
        });
        bus->TurnEngineOnImmediate();
    }

    // Frames at 60 a second with the keys as they are held now.
    DriveStatus Drive(float seconds) {
        DriveStatus status;
        for (float t = 0; t < seconds; t += 1 / 60.0f) {
            const DriveCommand c = controls.Update(world.Input(), {}, {}, 1.0f, 0, {}, 1 / 60.0f);
            status = ApplyDriveCommand(world, c);
            world.Step(1 / 60.0f);
        }
        return status;
    }

    World world;
    DriveControls controls;
    Vehicle::VehicleController* bus = nullptr;
};

TEST_F(RuntimeDriveLink, KeysDriveTheBusBrakeReverseAndCycleTheCamera) {
    ASSERT_EQ(Vehicle::PlayerVehicle::Current(), bus);
    Drive(1);  // settles on its wheels
    const Vec3 start = bus->Object().transform.Position();
    world.Input().SetKey(Key::Up, true);
    const DriveStatus moving = Drive(6);
    EXPECT_TRUE(moving.driving);
    EXPECT_TRUE(moving.engineRunning);
    EXPECT_GT(moving.speed * 3.6f, 15);
    const Vec3 ahead = bus->Object().transform.Position();
    EXPECT_GT(ahead.z - start.z, 15);
    EXPECT_LT(std::fabs(ahead.x - start.x), 1.5f);

    world.Input().SetKey(Key::Up, false);
    world.Input().SetKey(Key::Down, true);
    Drive(2);
    EXPECT_LT(bus->SpeedKmh(), 8);
    // Held at a standstill, the brake drives backwards.
    Drive(4);
    EXPECT_LT(bus->SpeedKmh(), -2);
    world.Input().SetKey(Key::Down, false);

    Vehicle::VehicleCamera* camera = Vehicle::PlayerCamera::Current();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->currentMode, Vehicle::VehicleCameraMode::TPS);
    world.Input().Tap(Key::C);
    Drive(0.05f);
    EXPECT_EQ(camera->currentMode, Vehicle::VehicleCameraMode::FPS);

    // I stops the engine; with control taken away the bus reads as not driven.
    world.Input().Tap(Key::I);
    EXPECT_FALSE(Drive(0.05f).engineRunning);
    bus->controlEnabled = false;
    EXPECT_FALSE(Drive(0.05f).driving);
}

// The indicator stalk and the hazard switch: comma, full stop and X, or the pad's shoulders; the
// presses wait on the bus until its lamps take them.
TEST_F(RuntimeDriveLink, IndicatorAndHazardPressesReachTheBus) {
    world.Input().Tap(Key::Comma);
    ApplyDriveCommand(world, controls.Update(world.Input(), {}, {}, 1.0f, 0, {}, 1 / 60.0f));
    world.Step(1 / 60.0f);
    world.Input().Tap(Key::Period);
    world.Input().Tap(Key::X);
    ApplyDriveCommand(world, controls.Update(world.Input(), {}, {}, 1.0f, 0, {}, 1 / 60.0f));
    world.Step(1 / 60.0f);
    PadState pad;
    pad.connected = true;
    pad.leftShoulderPresses = 1;
    pad.rightShoulderPresses = 2;
    ApplyDriveCommand(world, controls.Update(world.Input(), pad, {}, 1.0f, 0, {}, 1 / 60.0f));
    EXPECT_EQ(bus->input.leftIndicatorPresses, 2);
    EXPECT_EQ(bus->input.rightIndicatorPresses, 3) << "the full stop and both shoulder presses";
    EXPECT_EQ(bus->input.hazardPresses, 1);
}

// A car standing in the bus's way, solid as the traffic's cars are (a kinematic body that only
// the traffic moves): what the gamepad feels as the bus nudges it, then runs into it.
TEST_F(RuntimeDriveLink, ACarRunIntoIsFeltOnceAsTheContactBeginsAndStronglyWhenItDamages) {
    world.Build([&] {
        SceneObject& car = world.CreateObject("Car");
        car.transform.SetPosition({0, 0.8f, 40});
        car.AddComponent<Rigidbody>().SetKinematic(true);
        car.AddComponent<BoxCollider>().size = {1.8f, 1.4f, 4.7f};
    });
    struct Case {
        const char* what;
        float kmh;
        bool damaging;
    };
    for (const Case c : {Case{"a nudge", 1.3f, false}, Case{"a knock", 10.0f, true}}) {
        SCOPED_TRACE(c.what);
        RumbleFeel feel;
        std::vector<RumbleRequest> felt;
        bool damaging = false;
        const float conditionBefore = bus->BodyCondition();
        bool touched = false;
        for (float t = 0; t < 60 && !touched; t += 1 / 60.0f) {
            DriveCommand command;
            const float near = 22 - bus->Object().transform.Position().z;
            const float wanted = near > 0 ? std::max(c.kmh, 12.0f) : c.kmh;
            command.throttle = std::clamp((wanted - bus->SpeedKmh()) * 0.3f, 0.0f, 1.0f);
            command.brake = bus->SpeedKmh() > wanted + 1 ? 0.4f : 0.0f;
            const DriveStatus status = ApplyDriveCommand(world, command);
            touched = bus->Body()->LastContactImpulse() > 0;
            damaging = damaging || status.damaging;
            if (auto f = feel.Update(status.bump, status.damaging, {}))
                felt.push_back(*f);
            world.Step(1 / 60.0f);
        }
        ASSERT_TRUE(touched);
        // Leaning on the car for a second more, then backing off: still the one rumble.
        DriveCommand backOff;
        for (float t = 0; t < 4; t += 1 / 60.0f) {
            backOff.throttle = t < 1 ? 0.3f : 0.0f;
            backOff.brake = t < 1 ? 0.0f : 1.0f;
            const DriveStatus status = ApplyDriveCommand(world, backOff);
            damaging = damaging || status.damaging;
            if (auto f = feel.Update(status.bump, status.damaging, {}))
                felt.push_back(*f);
            world.Step(1 / 60.0f);
        }
        ASSERT_EQ(felt.size(), 1u);
        EXPECT_EQ(damaging, c.damaging);
        EXPECT_EQ(felt[0].strength >= RumbleFeel::kCollisionStrength, c.damaging);
        EXPECT_EQ(bus->BodyCondition() < conditionBefore, c.damaging);
        EXPECT_LT(bus->SpeedKmh(), -0.5f) << "the bus backs away: it is still drivable";
        EXPECT_GT(bus->Object().transform.Up().y, 0.99f);
        for (float t = 0; t < 3; t += 1 / 60.0f) {
            ApplyDriveCommand(world, DriveCommand{});
            world.Step(1 / 60.0f);
        }
    }
}

TEST_F(RuntimeDriveLink, WithNoPlayerVehicleNothingIsDriven) {
    Vehicle::PlayerVehicle::Set(nullptr);
    world.Input().SetKey(Key::Up, true);
    const DriveStatus status = Drive(0.5f);
    EXPECT_FALSE(status.driving);
    EXPECT_EQ(bus->input.throttle, 0);
}

}  // namespace
}  // namespace Engine::Runtime
