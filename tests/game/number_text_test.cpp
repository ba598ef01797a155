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

TEST(NumberText, FixedDecimals) {
    EXPECT_EQ(FixedText(0, 0), "0");
    EXPECT_EQ(FixedText(2.6f, 0), "3");
    EXPECT_EQ(FixedText(2.5f, 1), "2.5");
    EXPECT_EQ(FixedText(59, 0), "59");
}

}  // namespace
