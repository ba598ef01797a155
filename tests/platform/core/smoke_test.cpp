/*
 * Steps a world without objects and checks that its frames are counted.
 */
#include <gtest/gtest.h>

#include "platform/core/world.h"

TEST(WorldSmoke, StepsAnEmptyWorld) {
    Engine::World world;
    world.StepFrames(3, 0.02f);
    EXPECT_EQ(world.Time().frameCount, 3);
}
