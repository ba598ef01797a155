/*
 * Checks how floats become text, once in a default form with up to seven significant digits and
 * once with a fixed number of decimals, through tables of values and their exact expected strings.
 */
#include "game/number_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Zelqor::Game::FixedText;
using Zelqor::Game::FloatText;

TEST(NumberText, DefaultFormOfAFloat) {
    const struct {
        float value;
        const char* text;
    } cases[] = {{9, "9"},         {75.5f, "75.5"}, {1.0f / 3, "0.3333333"},
                 {0, "0"},         {-2.5f, "-2.5"}, {12345678, "1.234568E+07"},
                 {1e-6f, "1E-06"}, {NAN, "NaN"},    {-INFINITY, "-Infinity"}};
    for (auto c : cases)
        EXPECT_EQ(FloatText(c.value), c.text) << c.text;
}

// Rounding works on the value the float really holds: 0.125f is an exact half and gives 0.13, but
// 2.675f lies just below 2.675 and gives 2.67. The sign goes when all digits are zero, as with
// -0.04f to one decimal.
TEST(NumberText, FixedDecimalsRoundHalvesAwayFromZeroAndNeverShowMinusZero) {
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {0, 0, "0"},      {2.6f, 0, "3"},      {2.5f, 1, "2.5"},
        {59, 0, "59"},    {2.5f, 0, "3"},      {0.5f, 0, "1"},
        {-2.5f, 0, "-3"}, {3.5f, 0, "4"},      {0.125f, 2, "0.13"},
        {-0.2f, 0, "0"},  {-0.0f, 0, "0"},     {-0.04f, 1, "0.0"},
        {-0.6f, 0, "-1"}, {2.675f, 2, "2.67"}, {1e30f, 0, "1000000015047466219876688855040"},
        {NAN, 0, "NaN"},
    };
    for (auto c : cases) {
        EXPECT_EQ(FixedText(c.value, c.decimals), c.text)
            << c.value << " to " << c.decimals << " decimals";
    }
}

}  // namespace
