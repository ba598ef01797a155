/*
 * Checks EaseValue at the ends of the curves and at chosen points between them. Progress and
 * result are plain floats, so no world or tween is needed.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    // This covers the whole enum only while InOutBounce stays the last enumerator and the values
    // run on from 0 without gaps.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const auto ease = static_cast<Ease>(i);
        SCOPED_TRACE(i);
        EXPECT_NEAR(EaseValue(ease, 0.0f), 0.0f, 1e-3f);
        EXPECT_NEAR(EaseValue(ease, 1.0f), 1.0f, 1e-3f);
        // Progress outside 0..1 is held at the ends.
        EXPECT_FLOAT_EQ(EaseValue(ease, -0.5f), EaseValue(ease, 0.0f));
        EXPECT_FLOAT_EQ(EaseValue(ease, 1.5f), EaseValue(ease, 1.0f));
    }
}

TEST(Ease, CurvesTheGameUsesHaveTheirShape) {
    struct Case {
        Ease ease;
        float progress;
        float expected;
    };
    // For InOutBounce at 0.25, the in-bounce at 0.5 is 1 - 0.765625 = 0.234375, and half of that
    // is 0.1171875; at 0.75 it is 0.5 + 0.765625 / 2 = 0.8828125.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::OutQuint, 0.3f, 1.0f - std::pow(0.7f, 5.0f)},
        {Ease::OutQuint, 0.5f, 0.96875f},
        // In-out-bounce: half an in-bounce, then half an out-bounce (7.5625 p^2 pieces).
        {Ease::InOutBounce, 0.25f, 0.1171875f},
        {Ease::InOutBounce, 0.5f, 0.5f},
        {Ease::InOutBounce, 0.75f, 0.8828125f},
        {Ease::OutBounce, 0.5f, 0.765625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EaseValue(c.ease, c.progress), c.expected, 1e-5f);
    }
}

}  // namespace
}  // namespace Engine
