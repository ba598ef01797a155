#include "runtime/render/dynamic_scale.h"

#include <gtest/gtest.h>

#include <functional>

namespace Engine::Runtime {
namespace {

constexpr double kBudget = 1000.0 / 60;

// Runs batches of frames whose time the model gives for the scale in use; counts the changes of
// scale.
int RunBatches(DynamicScale& scale, int batches, const std::function<double(float)>& frameMs) {
    int changes = 0;
    for (int b = 0; b < batches; ++b) {
        const float before = scale.Scale();
        for (int f = 0; f < DynamicScale::kBatch; ++f)
            scale.FrameTook(frameMs(scale.Scale()), kBudget);
        changes += scale.Scale() != before ? 1 : 0;
    }
    return changes;
}

TEST(RuntimeDynamicScale, SettlesWhereTheFrameFitsTheCapAndStaysThere) {
    // A frame of a fixed part and a fill that grows with the square of the scale: at 0.5 it takes
    // 16 ms, inside the 16.7 ms of a 60 Hz cap, at 0.55 it is late.
    const auto frame = [](float s) { return 6 + 40 * s * s; };
    DynamicScale scale;
    scale.SetBounds(0.4f, 0.7f);
    EXPECT_FLOAT_EQ(scale.Scale(), 0.7f);
    RunBatches(scale, 10, frame);
    EXPECT_NEAR(scale.Scale(), 0.5f, 1e-4f);
    EXPECT_EQ(RunBatches(scale, 500, frame), 0) << "the scale swung after it had settled";
}

TEST(RuntimeDynamicScale, KeepsWithinItsBoundsAndComesBackWhenFramesHaveTimeToSpare) {
    DynamicScale scale;
    scale.SetBounds(0.5f, 0.7f);
    RunBatches(scale, 20, [](float) { return 80.0; });
    EXPECT_FLOAT_EQ(scale.Scale(), 0.5f);
    RunBatches(scale, 20, [](float) { return 5.0; });
    EXPECT_FLOAT_EQ(scale.Scale(), 0.7f);
    // Frames between the two thresholds hold the scale where it is.
    RunBatches(scale, 1, [](float) { return 80.0; });
    const float held = scale.Scale();
    EXPECT_LT(held, 0.7f);
    EXPECT_EQ(RunBatches(scale, 50, [](float) { return kBudget * 0.9; }), 0);
    EXPECT_FLOAT_EQ(scale.Scale(), held);
}

TEST(RuntimeDynamicScale, OneSlowFrameInABatchDoesNotMoveTheScale) {
    DynamicScale scale;
    scale.SetBounds(0.5f, 0.7f);
    for (int b = 0; b < 30; ++b) {
        for (int f = 0; f < DynamicScale::kBatch; ++f)
            scale.FrameTook(f == 7 ? 200.0 : 14.0, kBudget);
    }
    EXPECT_FLOAT_EQ(scale.Scale(), 0.7f);
}

TEST(RuntimeDynamicScale, ARiseThatRunsLateIsTriedAgainLessAndLessOften) {
    // Spare time just below a step, late just above it: without holding back, the scale would
    // swing every batch.
    const auto frame = [](float s) { return s > 0.62f ? kBudget * 1.2 : kBudget * 0.5; };
    DynamicScale scale;
    scale.SetBounds(0.5f, 0.7f);
    RunBatches(scale, 10, frame);
    const int changes = RunBatches(scale, 400, frame);
    EXPECT_LT(changes, 20);
    EXPECT_LE(scale.Scale(), 0.65f + 1e-4f);
}

TEST(RuntimeDynamicScale, StaysAtTheCeilingWithoutRoomBelowItOrWithoutACap) {
    DynamicScale fixed;
    fixed.SetBounds(0.7f, 0.7f);
    EXPECT_FALSE(fixed.Active());
    RunBatches(fixed, 10, [](float) { return 80.0; });
    EXPECT_FLOAT_EQ(fixed.Scale(), 0.7f);

    DynamicScale uncapped;
    uncapped.SetBounds(0.5f, 1.0f);
    for (int f = 0; f < 10 * DynamicScale::kBatch; ++f)
        uncapped.FrameTook(80.0, 0);
    EXPECT_FLOAT_EQ(uncapped.Scale(), 1.0f);
    // A restart forgets a lowered scale.
    RunBatches(uncapped, 5, [](float) { return 80.0; });
    EXPECT_LT(uncapped.Scale(), 1.0f);
    uncapped.Restart();
    EXPECT_FLOAT_EQ(uncapped.Scale(), 1.0f);
}

}  // namespace
}  // namespace Engine::Runtime
