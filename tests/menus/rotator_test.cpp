/*
 * Turns an object that already lies on its side and compares its axes after one second of frames,
 * then again with game time stopped. The tilted start is what tells a turn about the object's own
 * y axis from one about the world's.
 */
#include "menus/rotator.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

using Zelqor::Menus::Rotator;

namespace {

using Engine::Quat;
using Engine::Vec3;

// The tolerance leaves room for the rounding that sixty small turns add up.
void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST(Rotator, TurnsAHundredDegreesPerSecondAboutItsOwnAxisOnGameTime) {
    Engine::World world;
    Engine::SceneObject* object = nullptr;
    world.Build([&] {
        object = &world.CreateObject("Display");
        // Rolled on its side: its own y axis points along world -x.
        object->transform.SetRotation(Quat::Euler(0, 0, 90));
        auto& rotator = object->AddComponent<Rotator>();
        rotator.dir = {0, 1, 0};
    });
    const Quat start = object->transform.Rotation();

    world.StepFrames(60, 1.0f / 60.0f);
    const Vec3 forward = object->transform.Forward();
    // Sixty frames of 1/60 s make one second, hence 100 degrees. With the turn to the right of
    // start it applies in the object's own space; the up vector is the axis itself and must not
    // move.
    ExpectNear(forward, start * (Quat::AngleAxis(100, {0, 1, 0}) * Vec3{0, 0, 1}));
    ExpectNear(object->transform.Up(), start * Vec3{0, 1, 0});

    world.Time().timeScale = 0;
    world.StepFrames(30, 1.0f / 60.0f);
    ExpectNear(object->transform.Forward(), forward);
}

}  // namespace
