// The driver's controls reaching the player's bus through the drive link, on flat ground with
// the real vehicle physics and driving camera: what a player's keys do.
#include <gtest/gtest.h>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "runtime/drive_link.h"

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

TEST_F(RuntimeDriveLink, WithNoPlayerVehicleNothingIsDriven) {
    Vehicle::PlayerVehicle::Set(nullptr);
    world.Input().SetKey(Key::Up, true);
    const DriveStatus status = Drive(0.5f);
    EXPECT_FALSE(status.driving);
    EXPECT_EQ(bus->input.throttle, 0);
}

}  // namespace
}  // namespace Engine::Runtime
