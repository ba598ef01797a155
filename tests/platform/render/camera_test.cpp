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

// The world keeps the drawing cameras as they come and go instead of searching the scene, so a
// camera changed while the game runs must be found, or never used again, at once.
TEST(CameraDrawing, CamerasChangedWhileRunningAreFoundOrDroppedAtOnce) {
    Engine::World world;
    Engine::SceneObject* shelf = nullptr;
    Engine::SceneObject* lensTemplate = nullptr;
    Camera* follow = nullptr;
    world.Build([&] {
        shelf = &world.CreateObject("shelf, before every camera");
        follow = &world.CreateObject("follow").AddComponent<Camera>();
        follow->Object().SetTag("MainCamera");
        lensTemplate = &world.CreateTemplate("lens template");
        lensTemplate->AddComponent<Camera>();
    });
    world.Step(1.0f / 60);
    using Cameras = std::vector<Camera*>;
    ASSERT_EQ(Camera::Drawing(world), Cameras{follow});
    EXPECT_EQ(Camera::Main(world), follow);

    Camera& added = world.CreateObject("added").AddComponent<Camera>();
    EXPECT_EQ(Camera::Drawing(world), (Cameras{follow, &added}));
    added.Object().SetParent(shelf);
    EXPECT_EQ(Camera::Drawing(world), (Cameras{&added, follow}));
    EXPECT_EQ(Camera::Main(world), follow) << "the tagged camera wins over the first one";

    added.SetEnabled(false);
    EXPECT_EQ(Camera::Drawing(world), Cameras{follow});
    added.SetEnabled(true);
    shelf->SetActive(false);
    EXPECT_EQ(Camera::Drawing(world), Cameras{follow});
    shelf->SetActive(true);
    EXPECT_EQ(Camera::Drawing(world), (Cameras{&added, follow}));

    // A copy of a template draws; the template never does.
    Camera* copy = world.Instantiate(*lensTemplate).GetComponent<Camera>();
    EXPECT_EQ(Camera::Drawing(world), (Cameras{&added, follow, copy}));

    // The followed camera is replaced: the untagged camera that draws to the screen takes over
    // once the old one is gone at the end of the frame, and the new tagged one as soon as it is
    // made.
    world.Destroy(follow->Object());
    world.Step(1.0f / 60);
    EXPECT_EQ(Camera::Main(world), &added);
    Camera& replacement = world.CreateObject("replacement").AddComponent<Camera>();
    replacement.Object().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(world), &replacement);

    world.DestroyImmediate(replacement);
    world.DestroyImmediate(added.Object());
    EXPECT_EQ(Camera::Drawing(world), Cameras{copy});
    EXPECT_EQ(Camera::Main(world), copy);
}

}  // namespace
