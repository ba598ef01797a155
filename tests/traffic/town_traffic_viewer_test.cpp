#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "traffic/town_traffic.h"

namespace {

Engine::Camera& AddMainCamera(Engine::World& world, const char* name, Engine::Vec3 at) {
    Engine::SceneObject& object = world.CreateObject(name);
    object.SetTag("MainCamera");
    object.transform.SetPosition(at);
    return object.AddComponent<Engine::Camera>();
}

// Cars come and go only out of the driving camera's sight, so the sight must follow the camera
// that draws now, never one that was taken away.
TEST(TownTrafficViewer, FollowsTheCameraThatReplacedTheOldOne) {
    Engine::World world;
    Engine::Camera& first = AddMainCamera(world, "first", {10, 2, 20});
    EXPECT_EQ(Zelqor::Traffic::CurrentViewer(world).position, (Engine::Vec2{10, 20}));

    world.Destroy(first.Object());
    world.Step(1.0f / 60);
    AddMainCamera(world, "second", {-30, 2, 5});
    EXPECT_EQ(Zelqor::Traffic::CurrentViewer(world).position, (Engine::Vec2{-30, 5}));
    world.DestroyImmediate(*world.FindWithTag("MainCamera"));
    EXPECT_EQ(Zelqor::Traffic::CurrentViewer(world).position, (Engine::Vec2{}))
        << "with no camera left nothing is in sight from the old place";
}

}  // namespace
