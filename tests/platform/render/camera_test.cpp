#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace {

using Engine::Camera;

TEST(CameraDrawing, OnlyEnabledCamerasOnActiveObjectsInRisingDepthThenSceneOrder) {
    Engine::World world;
    auto add = [&](const char* name, float depth) -> Camera& {
        auto& c = world.CreateObject(name).AddComponent<Camera>();
        c.depth = depth;
        return c;
    };
    Camera& main = add("Main", 0);
    Camera& minimap = add("Minimap", -1);
    Camera& preview = add("Preview", 0);
    Camera& off = add("Off", -5);
    Camera& hidden = add("Hidden", -5);
    off.SetEnabled(false);
    hidden.Object().SetActive(false);

    std::vector<Camera*> expected{&minimap, &main, &preview};
    EXPECT_EQ(Camera::Drawing(world), expected);
}

}  // namespace
