// The driving camera: its modes and their order, the ModeChanged event, the camera button, the
// player camera registry, and where each mode puts the camera around the vehicle.
#include <gtest/gtest.h>

#include <vector>

#include "platform/vehicle/vehicle_camera.h"
#include "tests/platform/vehicle/vehicle_fixture.h"

using Engine::Quat;
using Engine::Vec3;
using Engine::Vehicle::PlayerCamera;
using Engine::Vehicle::VehicleCamera;
using Engine::Vehicle::VehicleCameraMode;
using VehicleTest::DrivingRange;

namespace {

struct CameraRange : DrivingRange {
    VehicleCamera* camera = nullptr;
    // The list is declared before the listener that writes to it, and members are set up in that
    // order, so it exists before any mode change can be recorded.
    std::vector<VehicleCameraMode> changes;
    Engine::ListenerId listener = VehicleCamera::ModeChanged.AddListener(
        [this](VehicleCameraMode m) { changes.push_back(m); });

    CameraRange() {
        world.Build([&] { camera = &world.CreateObject("Camera").AddComponent<VehicleCamera>(); });
    }
    // ModeChanged is shared by all cameras and outlives this object. Without the removal, a later
    // mode change would call a handler whose list is gone.
    ~CameraRange() { VehicleCamera::ModeChanged.RemoveListener(listener); }

    // The camera's place in the bus's frame.
    Vec3 CameraInBusFrame() const {
        // In this frame x is to the bus's right, y is up and z is ahead, so the placement checks
        // hold whatever way the bus faces.
        return bus->Object().transform.InverseTransformPoint(camera->Object().transform.Position());
    }
    Vec3 CameraForward() const { return camera->Object().transform.Forward(); }
};

}  // namespace

TEST(VehicleCamera, ModesHaveTheirNumbersAndCycleInOrderRaisingModeChanged) {
    EXPECT_EQ(static_cast<int>(VehicleCameraMode::TPS), 0);
    EXPECT_EQ(static_cast<int>(VehicleCameraMode::FPS), 1);
    EXPECT_EQ(static_cast<int>(VehicleCameraMode::WHEEL), 2);
    EXPECT_EQ(static_cast<int>(VehicleCameraMode::FIXED), 3);
    EXPECT_EQ(static_cast<int>(VehicleCameraMode::CINEMATIC), 4);
    EXPECT_EQ(static_cast<int>(VehicleCameraMode::TOP), 5);

    CameraRange range;
    // Seven cycles over six modes, starting from TPS, go through the wrap from TOP back to TPS and
    // end on FPS.
    for (int i = 0; i < 7; ++i)
        range.camera->CycleMode();
    using M = VehicleCameraMode;
    EXPECT_EQ(range.changes,
              (std::vector<M>{M::FPS, M::WHEEL, M::FIXED, M::CINEMATIC, M::TOP, M::TPS, M::FPS}));
    EXPECT_EQ(range.camera->currentMode, M::FPS);
    // Setting the mode that is already current raises no event, so the count stays at seven.
    range.camera->SetMode(M::FPS);
    EXPECT_EQ(range.changes.size(), 7u);
}

TEST(VehicleCamera, TheCameraButtonOfTheWatchedVehicleCyclesOncePerPress) {
    CameraRange range;
    // Presses are counted, not kept as a flag: two before one step move the camera two modes on,
    // from TPS to WHEEL. The step uses them up, so the next one changes nothing.
    range.bus->input.PressCamera();
    range.bus->input.PressCamera();
    range.Step();
    EXPECT_EQ(range.camera->currentMode, VehicleCameraMode::WHEEL);
    EXPECT_EQ(range.bus->input.cameraPresses, 0);
    range.Step();
    EXPECT_EQ(range.camera->currentMode, VehicleCameraMode::WHEEL);
}

TEST(VehicleCamera, AHandlerRemovedWhileTheEventIsRaisedIsNotCalled) {
    Engine::Event<int> event;
    std::vector<int> calls;
    // The first handler captures this id by reference, because it is filled in only when the
    // second listener is added, before the first Invoke.
    Engine::ListenerId second;
    event.AddListener([&](int) {
        calls.push_back(1);
        event.RemoveListener(second);
    });
    second = event.AddListener([&](int) { calls.push_back(2); });
    event.Invoke(0);
    // The second round removes an id that is already gone, which must do no harm: the first
    // handler still runs and stays the only listener.
    event.Invoke(0);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(VehicleCamera, ThePlayerCameraIsTheLastSwitchedOn) {
    CameraRange range;
    EXPECT_EQ(PlayerCamera::Current(), range.camera);
    VehicleCamera* second = nullptr;
    range.world.Build(
        [&] { second = &range.world.CreateObject("Second").AddComponent<VehicleCamera>(); });
    EXPECT_EQ(PlayerCamera::Current(), second);
    // One camera leaves through its object and the other through its component. Either way the
    // registry falls back to the one switched on before, and to null when none is left.
    second->Object().SetActive(false);
    EXPECT_EQ(PlayerCamera::Current(), range.camera);
    range.camera->SetEnabled(false);
    EXPECT_EQ(PlayerCamera::Current(), nullptr);
}

TEST(VehicleCamera, EachModePlacesTheCameraAroundTheVehicle) {
    CameraRange range;
    // The bus turned to face +x, away from the origin.
    range.bus->Object().transform.SetPositionAndRotation({30, 0, 10}, Quat::Euler(0, 90, 0));
    // The camera moves only when the world steps, so every change of place or mode here is
    // followed by a step before it is measured.
    range.Step(5);
    using M = VehicleCameraMode;

    // Behind and above, looking forward and down at it.
    Vec3 tps = range.CameraInBusFrame();
    EXPECT_LT(tps.z, -10.0f);
    EXPECT_GT(tps.y, 4.0f);
    EXPECT_GT(range.CameraForward().x, 0.9f);
    EXPECT_LT(range.CameraForward().y, 0.0f);

    // In the driver's seat: inside the body, looking ahead.
    range.camera->SetMode(M::FPS);
    range.Step();
    Vec3 fps = range.CameraInBusFrame();
    // The seat is checked against half the body's size: within its width, and between the middle
    // and the front end.
    EXPECT_LT(std::fabs(fps.x), range.bus->handling.size.x * 0.5f);
    EXPECT_LT(fps.z, range.bus->handling.size.z * 0.5f);
    EXPECT_GT(fps.z, 0.0f);
    EXPECT_GT(range.CameraForward().x, 0.99f);

    // Low by the right front wheel.
    range.camera->SetMode(M::WHEEL);
    range.Step();
    Vec3 wheel = range.CameraInBusFrame();
    EXPECT_GT(wheel.x, range.bus->handling.size.x * 0.5f);
    EXPECT_LT(wheel.y, 1.5f);

    // High above, looking down, the bus's front at the top of the picture.
    range.camera->SetMode(M::TOP);
    range.Step();
    EXPECT_GT(range.CameraInBusFrame().y, 20.0f);
    EXPECT_LT(range.CameraForward().y, -0.99f);
    // The bus faces +x, so the picture's up direction has to be +x as well.
    EXPECT_GT(range.camera->Object().transform.Up().x, 0.99f);

    // Circling: the camera goes round, keeping its distance and looking at the bus.
    range.camera->SetMode(M::CINEMATIC);
    range.Step();
    Vec3 before = range.CameraInBusFrame();
    range.world.StepSeconds(5.0f, VehicleTest::kStep);
    Vec3 after = range.CameraInBusFrame();
    EXPECT_GT(Vec3::Distance(before, after), 5.0f);
    // In the bus's frame the camera has moved over 5 m, yet its horizontal distance from the bus
    // may change by 1 m at most: it circles and does not drift off.
    EXPECT_NEAR(std::hypot(after.x, after.z), std::hypot(before.x, before.z), 1.0f);
}

TEST(VehicleCamera, TheFixedCameraStandsStillUntilTheVehicleIsOutOfRange) {
    CameraRange range;
    range.camera->SetMode(VehicleCameraMode::FIXED);
    range.bus->TurnEngineOnImmediate();
    // This step puts the camera in its fixed place, which has to happen before the position is
    // recorded.
    range.Step();
    Vec3 standing = range.camera->Object().transform.Position();
    range.bus->input.throttle = 1.0f;
    range.world.StepSeconds(4.0f, VehicleTest::kStep);
    // The comparison is exact, so even a slight drift after the moving bus fails.
    EXPECT_EQ(range.camera->Object().transform.Position(), standing);
    // Still looking at the bus as it passes.
    Vec3 toBus = (range.bus->Object().transform.Position() - standing).Normalized();
    // A dot product of 0.95 allows about 18 degrees between the view and the direction to the bus.
    EXPECT_GT(Vec3::Dot(range.CameraForward(), toBus), 0.95f);

    range.StepUntil([&] { return range.bus->Object().transform.Position().z > 100.0f; }, 60.0f);
    EXPECT_NE(range.camera->Object().transform.Position(), standing);
    EXPECT_LT(Vec3::Distance(range.camera->Object().transform.Position(),
                             range.bus->Object().transform.Position()),
              range.camera->fixedRange);
}
