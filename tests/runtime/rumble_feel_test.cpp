// What the gamepad feels: a bump counts once when it begins, a damaging hit is strong, and the
// game's own requests (the parking aid's last beeps) come through; the strongest wins.
#include "runtime/input/rumble_feel.h"

#include <gtest/gtest.h>

namespace Engine::Runtime {
namespace {

TEST(RuntimeRumble, BumpsAreFeltOnceAsTheyBeginAndTheStrongestWins) {
    struct Step {
        const char* what;
        float bump;
        bool damaging;
        RumbleRequest asked;
        float strength;  // 0: nothing
    };
    const RumbleRequest beep{0.25f, 0.06f};
    // One RumbleFeel goes through these rows in order, so a row's answer depends on those before
    // it: 0.4 and 0.2 give nothing because the bump that began at 0.5 has not ended, and after the
    // row with 0 the next bump is felt again. A kerb's strength grows with its bump: 0.25 gives
    // kKerbStrength, 0.5 twice that.
    const Step steps[] = {
        {"the suspension's own work", 0.1f, false, {}, 0},
        {"a kerb at walking pace", 0.5f, false, {}, 2 * RumbleFeel::kKerbStrength},
        {"still leaning on it", 0.4f, false, {}, 0},
        {"a flicker of the contact", 0.2f, false, {}, 0},
        {"let go", 0.0f, false, {}, 0},
        {"a gentle kerb", 0.25f, false, {}, RumbleFeel::kKerbStrength},
        {"let go again", 0.0f, false, {}, 0},
        {"a wall", 3.0f, true, {}, RumbleFeel::kCollisionStrength},
        {"a beep while leaning on the wall", 3.0f, true, beep, beep.strength},
        {"a beep alone", 0.0f, false, beep, beep.strength},
        {"a bump stronger than the beep", 0.5f, false, beep, 2 * RumbleFeel::kKerbStrength},
        {"nothing", 0.0f, false, {}, 0},
    };
    RumbleFeel feel;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const auto felt = feel.Update(step.bump, step.damaging, step.asked);
        if (step.strength == 0) {
            EXPECT_FALSE(felt);
        } else {
            // Stops the test when there is no value, since the next lines read through felt.
            ASSERT_TRUE(felt);
            EXPECT_NEAR(felt->strength, step.strength, 1e-5f);
            EXPECT_GT(felt->seconds, 0);
        }
    }
}

TEST(RuntimeRumble, TheStrongestRequestOfAFrameIsKept) {
    Input input;
    input.RequestRumble(0.2f, 0.5f);
    input.RequestRumble(0.6f, 0.1f);
    // Of the two requests at 0.6 the longer one is what remains, 0.2 s; the weaker request's 1.0 s
    // is not mixed into it.
    input.RequestRumble(0.6f, 0.2f);
    input.RequestRumble(0.3f, 1.0f);
    const RumbleRequest taken = input.TakeRumble();
    EXPECT_FLOAT_EQ(taken.strength, 0.6f);
    EXPECT_FLOAT_EQ(taken.seconds, 0.2f);
    EXPECT_EQ(input.TakeRumble().strength, 0) << "taken once";
}

}  // namespace
}  // namespace Engine::Runtime
