/*
 * Checks the label that names the camera view after a change. The fixture joins a camera and a
 * label in one world, and the tests change the view, step the world and read the panel and its
 * text. A separate test goes through the names alone, without a world.
 */
#include "hud/camera_view_label.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/world.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using Engine::SceneObject;
using Engine::Vehicle::VehicleCamera;
using Engine::Vehicle::VehicleCameraMode;
using Zelqor::Hud::CameraViewLabel;

class CameraViewLabelTest : public ::testing::Test {
  protected:
    Engine::World world;
    VehicleCamera* camera = nullptr;
    CameraViewLabel* label = nullptr;

    void SetUp() override {
        world.Build([&] {
            camera = &world.CreateObject("Driving camera").AddComponent<VehicleCamera>();
            SceneObject& holder = Engine::UI::CreateUIObject(world, "Camera view", nullptr);
            label = &holder.AddComponent<CameraViewLabel>();
            SceneObject& panel = Engine::UI::CreateUIObject(world, "Panel", &holder);
            label->panel = panel;
            label->nameText = panel.AddComponent<Engine::UI::Text>();
        });
        // This frame lets the label meet the first view, so that the test can tell it from a later
        // change.
        world.Step(0.02f);
    }
    bool Up() const { return label->panel->ActiveSelf(); }
};

TEST_F(CameraViewLabelTest, AChangeOfViewIsNamedForAMomentAndTheFirstViewIsNot) {
    EXPECT_FALSE(Up());
    camera->CycleMode();
    world.Step(0.02f);
    ASSERT_TRUE(Up());
    EXPECT_EQ(label->nameText->text, "Driver's seat");
    // Named also while the game's time stands still (a paused drive).
    world.Time().timeScale = 0;
    // With timeScale at 0 the panel still goes after the second of these steps, so its time is
    // counted in unscaled seconds, between one and two.
    world.Step(1.0f);
    EXPECT_TRUE(Up());
    world.Step(1.0f);
    EXPECT_FALSE(Up());
    world.Time().timeScale = 1;
    camera->SetMode(VehicleCameraMode::TOP);
    world.Step(0.02f);
    EXPECT_EQ(label->nameText->text, "From above");
}

TEST(CameraViewLabelNames, EveryViewHasItsOwnName) {
    std::set<std::string> names;
    for (int mode = 0; mode < Engine::Vehicle::kVehicleCameraModeCount; ++mode)
        names.insert(CameraViewLabel::NameOf(static_cast<VehicleCameraMode>(mode)));
    // A set drops duplicates, so two views sharing a name would make it smaller than the number of
    // modes.
    EXPECT_EQ(names.size(), static_cast<size_t>(Engine::Vehicle::kVehicleCameraModeCount));
    EXPECT_EQ(names.count(""), 0u);
}

}  // namespace
