// The lights' cycle: the two axes take turns, with amber and a moment of red for both between.
#include <gtest/gtest.h>

#include "traffic/signal_plan.h"

namespace {

using Zelqor::Traffic::Signal;
using Zelqor::Traffic::SignalAt;
using Zelqor::Traffic::SignalTiming;

TEST(SignalPlan, TheAxesNeverBothGoAndBothStandRedBetweenTheirTurns) {
    const SignalTiming timing;
    bool sawBothRed = false;
    // Walks three cycles in steps of 0.05 s, starting one cycle before zero so that negative times
    // are held to the same rule.
    for (float t = -timing.Cycle(); t < 2 * timing.Cycle(); t += 0.05f) {
        const Signal x = SignalAt(timing, t, 0);
        const Signal z = SignalAt(timing, t, 1);
        EXPECT_TRUE(x == Signal::Red || z == Signal::Red) << t;
        sawBothRed |= x == Signal::Red && z == Signal::Red;
    }
    EXPECT_TRUE(sawBothRed);
}

TEST(SignalPlan, GreenThenAmberThenRed) {
    // With 10, 3 and 2 the first axis turns amber at 10 and red at 13, and the second goes green
    // at 15: 14 falls where both stand red, 15.5 just after.
    const SignalTiming timing{10, 3, 2};
    EXPECT_EQ(SignalAt(timing, 0.5f, 0), Signal::Green);
    EXPECT_EQ(SignalAt(timing, 11, 0), Signal::Amber);
    EXPECT_EQ(SignalAt(timing, 14, 0), Signal::Red);
    EXPECT_EQ(SignalAt(timing, 14, 1), Signal::Red) << "both red while the junction clears";
    EXPECT_EQ(SignalAt(timing, 15.5f, 1), Signal::Green);
    EXPECT_EQ(SignalAt(timing, 15.5f + timing.Cycle(), 1), Signal::Green) << "it repeats";
}

}  // namespace
