/*
 * Checks that MinimapController leaves only the selected camera of its list on, switching both the
 * camera's own flag and its object, and that a newer controller replaces an older one. The fixture
 * keeps its own pointers to the cameras, in the order of the controller's list, and compares the
 * flags of all of them after each call.
 */
#include "map/minimap_controller.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace Zelqor::Map {
namespace {

class MinimapCameras : public ::testing::Test {
  protected:
    Engine::World world;
    MinimapController* controller = nullptr;
    std::vector<Engine::Camera*> cameras;

    void SetUp() override {
        world.Build([&] {
            controller = &world.CreateObject("Minimap").AddComponent<MinimapController>();
            for (const char* name : {"Town", "Harbour", "Hills"}) {
                cameras.push_back(&world.CreateObject(name).AddComponent<Engine::Camera>());
                controller->minimapCameras.emplace_back(cameras.back());
            }
        });
    }

    // Per camera: its own flag and its object's.
    std::vector<std::pair<bool, bool>> States() const {
        std::vector<std::pair<bool, bool>> states;
        for (const Engine::Camera* c : cameras)
            states.emplace_back(c->Enabled(), c->Object().ActiveSelf());
        return states;
    }
};

using Flags = std::vector<std::pair<bool, bool>>;

TEST_F(MinimapCameras, SwitchesOnExactlyTheSelectedOne) {
    controller->EnableMinimapCamera(1);
    EXPECT_EQ(States(), (Flags{{false, false}, {true, true}, {false, false}}));
    EXPECT_EQ(Engine::Camera::Drawing(world), std::vector<Engine::Camera*>{cameras[1]});

    controller->EnableMinimapCamera(0);
    EXPECT_EQ(States(), (Flags{{true, true}, {false, false}, {false, false}}));
}

TEST_F(MinimapCameras, AnIndexOutsideTheListSwitchesEveryCameraOff) {
    for (int index : {-1, 3}) {
        // Switches a camera on first, so that the bad index has something to switch off. The
        // indices tried are one below the list and, with three cameras, one past its end.
        controller->EnableMinimapCamera(2);
        controller->EnableMinimapCamera(index);
        EXPECT_EQ(States(), (Flags{{false, false}, {false, false}, {false, false}})) << index;
    }
}

TEST_F(MinimapCameras, ADestroyedCameraInTheListIsPassedOver) {
    world.DestroyImmediate(cameras[0]->Object());
    // Drops the fixture's dangling pointer, which States() would otherwise read. The controller's
    // list keeps its slot, so index 2 still means "Hills", now second in States().
    cameras.erase(cameras.begin());
    controller->EnableMinimapCamera(2);
    EXPECT_EQ(States(), (Flags{{false, false}, {true, true}}));
}

TEST(MinimapControllerInstance, TheNewerControllerWinsAndClearsOnlyItself) {
    Engine::World world;
    Engine::SceneObject& first = world.CreateObject("First");
    MinimapController& older = first.AddComponent<MinimapController>();
    EXPECT_EQ(MinimapController::Instance(), &older);

    // Taken while the first object is alive: once the second controller is added, the plain
    // references first and older dangle, and only the Ref can tell that the object is gone.
    Engine::Ref<Engine::SceneObject> firstRef(first);
    Engine::SceneObject& second = world.CreateObject("Second");
    MinimapController& newer = second.AddComponent<MinimapController>();
    EXPECT_FALSE(firstRef) << "the older controller's whole object is gone at once";
    EXPECT_EQ(MinimapController::Instance(), &newer);

    // The instance is not handed back to anyone: the older controller was destroyed, so nothing is
    // left to point to.
    world.DestroyImmediate(second);
    EXPECT_EQ(MinimapController::Instance(), nullptr);
}

}  // namespace
}  // namespace Zelqor::Map
