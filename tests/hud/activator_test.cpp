#include "hud/activator.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

namespace {

using Engine::SceneObject;
using Engine::Vehicle::PlayerCamera;
using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleCamera;
using Engine::Vehicle::VehicleCameraMode;
using Engine::Vehicle::VehicleController;
using Zelqor::Hud::Activator;
using Zelqor::Hud::ActivatorList;

// A bus with a cockpit, a body shell and a roof sign. The seat view shows the cockpit and hides
// the shell; the chase view does the opposite; the top view hides the sign, and so does a second
// TOP entry that then shows it again (the later group wins).
class ActivatorTest : public ::testing::Test {
  protected:
    void TearDown() override { PlayerVehicle::Set(nullptr); }

    void BuildBus(bool isPlayer, bool withCamera) {
        world.Build([&] {
            if (withCamera)
                camera = &world.CreateObject("DrivingCamera").AddComponent<VehicleCamera>();
            SceneObject& bus = world.CreateObject("Bus");
            vehicle = &bus.AddComponent<VehicleController>();
            vehicle->playerVehicle = isPlayer;
            cockpit = &world.CreateObject("Cockpit", &bus);
            shell = &world.CreateObject("Shell", &bus);
            sign = &world.CreateObject("Sign", &bus);
            activator = &bus.AddComponent<Activator>();
            activator->activators = {
                ActivatorList{VehicleCameraMode::FPS, {{true, {cockpit}}, {false, {shell}}}},
                ActivatorList{VehicleCameraMode::TPS, {{false, {cockpit}}, {true, {shell}}}},
                ActivatorList{VehicleCameraMode::TOP, {{false, {sign}}}},
                ActivatorList{VehicleCameraMode::TOP, {{true, {nullptr, sign}}, {false, {sign}}}},
            };
        });
    }
    void Frame() { world.Step(1.0f / 60.0f); }
    // Cockpit, shell, sign: 1 on, 0 off.
    std::string Parts() const {
        std::string s;
        for (const SceneObject* part : {cockpit, shell, sign})
            s += part->ActiveSelf() ? '1' : '0';
        return s;
    }

    Engine::World world;
    VehicleCamera* camera = nullptr;
    VehicleController* vehicle = nullptr;
    Activator* activator = nullptr;
    SceneObject* cockpit = nullptr;
    SceneObject* shell = nullptr;
    SceneObject* sign = nullptr;
};

TEST_F(ActivatorTest, FollowsTheCameraModeAndLeavesWhatOnlyTheOldModeTouched) {
    BuildBus(true, true);
    camera->SetMode(VehicleCameraMode::FPS);
    EXPECT_EQ(Parts(), "111") << "not yet: the switcher has not found its controller";
    Frame();
    EXPECT_EQ(Parts(), "101") << "the first frame applies the current mode";

    camera->SetMode(VehicleCameraMode::TOP);
    EXPECT_EQ(Parts(), "100") << "TOP says nothing about the cockpit and the shell";
    camera->SetMode(VehicleCameraMode::TPS);
    EXPECT_EQ(Parts(), "010") << "TPS says nothing about the sign";
    camera->SetMode(VehicleCameraMode::WHEEL);
    EXPECT_EQ(Parts(), "010") << "a mode without entries switches nothing";
}

TEST_F(ActivatorTest, OnAVehicleThatIsNotThePlayersCameraChangesSwitchNothing) {
    world.CreateObject("PlayerBus").AddComponent<VehicleController>();
    BuildBus(false, true);
    ASSERT_NE(PlayerVehicle::Current(), vehicle);
    Frame();
    for (VehicleCameraMode mode : {VehicleCameraMode::FPS, VehicleCameraMode::TOP})
        camera->SetMode(mode);
    EXPECT_EQ(Parts(), "111");

    // The same table applies once the player takes this bus.
    PlayerVehicle::Set(vehicle);
    camera->SetMode(VehicleCameraMode::FPS);
    EXPECT_EQ(Parts(), "101");
}

TEST_F(ActivatorTest, WithoutACameraNothingIsSwitchedUntilTheFirstModeChange) {
    BuildBus(true, false);
    Frame();
    ASSERT_EQ(PlayerCamera::Current(), nullptr);
    EXPECT_EQ(Parts(), "111") << "no default mode: the parts keep their scene state";

    world.Build(
        [&] { camera = &world.CreateObject("DrivingCamera").AddComponent<VehicleCamera>(); });
    EXPECT_EQ(Parts(), "111") << "a camera switched on is no mode change";
    camera->SetMode(VehicleCameraMode::FPS);
    EXPECT_EQ(Parts(), "101");
}

TEST_F(ActivatorTest, TheApplicationOnEnablingWorksOnlyWhileThereIsNoPlayerVehicle) {
    // A bus whose controller does not claim the player's seat, with nobody else in it: the
    // unset controller and the absent player vehicle match.
    BuildBus(false, true);
    ASSERT_EQ(PlayerVehicle::Current(), nullptr);
    EXPECT_EQ(Parts(), "011") << "TPS applied when switched on, before the first frame";
    Frame();
    camera->SetMode(VehicleCameraMode::FPS);
    EXPECT_EQ(Parts(), "011") << "from the first frame on it waits for its own vehicle";

    // Switched off and on again later, it applies at once when it is the player's vehicle.
    activator->SetEnabled(false);
    PlayerVehicle::Set(vehicle);
    camera->SetMode(VehicleCameraMode::TPS);
    EXPECT_EQ(Parts(), "011");
    camera->SetMode(VehicleCameraMode::FPS);
    EXPECT_EQ(Parts(), "011") << "not listening while switched off";
    activator->SetEnabled(true);
    EXPECT_EQ(Parts(), "101");
}

TEST_F(ActivatorTest, AClonedBusSwitchesItsOwnPartsAndListensOnItsOwn) {
    BuildBus(true, true);
    Frame();
    SceneObject& copy = world.Instantiate(vehicle->Object());
    copy.SetName("Copy");
    Frame();
    ASSERT_EQ(PlayerVehicle::Current(), copy.GetComponent<VehicleController>());

    camera->SetMode(VehicleCameraMode::FPS);
    EXPECT_FALSE(copy.FindChild("Shell")->ActiveSelf());
    EXPECT_EQ(Parts(), "011")
        << "the original keeps the chase view: it is not the player vehicle now";

    // The copy going away must not take the original's listening with it.
    world.DestroyImmediate(copy);
    camera->SetMode(VehicleCameraMode::TOP);
    camera->SetMode(VehicleCameraMode::FPS);
    EXPECT_EQ(Parts(), "100");
}

}  // namespace
