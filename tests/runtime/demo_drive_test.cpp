// The demo town driven headless through the runtime's drive link and the real vehicle physics:
// what a player's keys do to the bus.
#include <gtest/gtest.h>

#include "platform/vehicle/vehicle_camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "runtime/demo/demo_scene.h"
#include "runtime/drive_link.h"

namespace Engine::Runtime {
namespace {

TEST(RuntimeDemoDrive, KeysDriveTheBusAndCycleTheCamera) {
    World world;
    RegisterDemoScene(world);
    world.Scenes().LoadSceneNow(kDemoSceneName);
    Vehicle::VehicleController* bus = Vehicle::PlayerVehicle::Current();
    ASSERT_NE(bus, nullptr);
    const Vec3 start = bus->Object().transform.Position();
    DriveControls controls;
    auto drive = [&](float seconds) {
        DriveStatus status;
        for (float t = 0; t < seconds; t += 1 / 60.0f) {
            const DriveCommand c = controls.Update(world.Input(), {}, {}, 1.0f, 1 / 60.0f);
            status = ApplyDriveCommand(world, c);
            world.Step(1 / 60.0f);
        }
        return status;
    };
    drive(1);  // settle on the wheels
    world.Input().SetKey(Key::Up, true);
    const DriveStatus moving = drive(6);
    EXPECT_TRUE(moving.driving);
    EXPECT_TRUE(moving.engineRunning);
    EXPECT_GT(moving.speed * 3.6f, 15);
    const Vec3 ahead = bus->Object().transform.Position();
    // The bus starts facing +z down its street.
    EXPECT_GT(ahead.z - start.z, 15);
    EXPECT_LT(std::fabs(ahead.x - start.x), 1.5f);

    world.Input().SetKey(Key::Up, false);
    world.Input().SetKey(Key::Down, true);
    drive(2);
    EXPECT_LT(bus->SpeedKmh(), 8);
    // Held at a standstill, the brake drives backwards.
    drive(4);
    EXPECT_LT(bus->SpeedKmh(), -2);

    world.Input().SetKey(Key::Down, false);
    Vehicle::VehicleCamera* camera = Vehicle::PlayerCamera::Current();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->currentMode, Vehicle::VehicleCameraMode::TPS);
    world.Input().SetKey(Key::C, true);
    drive(0.05f);
    world.Input().SetKey(Key::C, false);
    drive(0.05f);
    EXPECT_EQ(camera->currentMode, Vehicle::VehicleCameraMode::FPS);

    // R puts the bus back where it started.
    world.Input().Tap(Key::R);
    drive(0.5f);
    EXPECT_LT(Vec3::Distance(bus->Object().transform.Position(), start), 1.0f);
}

}  // namespace
}  // namespace Engine::Runtime
