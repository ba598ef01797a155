/*
 * Checks that the component moves the texture offset of its image's material in step with game
 * time, beginning at its own start value. Two images hold the same material and one of them
 * carries the component, so the offset read through the other shows that the material itself
 * changes, not a copy.
 */
#include "menus/parallax.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

using Zelqor::Menus::Parallax;

namespace {

TEST(Parallax, ScrollsTheSharedMaterialOnGameTimeFromItsStart) {
    Engine::World world;
    auto backdrop = Engine::Material::Create("Backdrop");
    Engine::UI::Image* other = nullptr;
    world.Build([&] {
        Engine::SceneObject& root = UITest::MakeCanvas(world, "Menu");
        Engine::SceneObject& sky = UITest::MakeImage(world, root, "Sky", {1280, 720}, {640, 360});
        sky.GetComponent<Engine::UI::Image>()->material = backdrop;
        sky.AddComponent<Parallax>().start = 0.25f;
        other = UITest::MakeImage(world, root, "Hills", {1280, 200}, {640, 100})
                    .GetComponent<Engine::UI::Image>();
        other->material = backdrop;
    });

    world.StepSeconds(2.0f, 0.25f);
    const float time = world.Time().time;
    ASSERT_NEAR(time, 2.0f, 1e-6f);
    // Two seconds at 0.5 per second from 0.25 give 0.25 + 2.0 * 0.5 = 1.25; the offset is not
    // wrapped back below 1.
    EXPECT_EQ(backdrop->mainTextureOffset, (Engine::Vec2{0.25f + time * 0.5f, 0}));
    EXPECT_EQ(other->material->mainTextureOffset.x, 1.25f) << "every holder of the material";

    // An offset driven by real time would move on to 1.75 in the second that follows.
    world.Time().timeScale = 0;
    world.StepSeconds(1.0f, 0.25f);
    EXPECT_EQ(backdrop->mainTextureOffset.x, 1.25f) << "stands while game time stands";
}

}  // namespace
