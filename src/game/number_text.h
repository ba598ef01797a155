// Numbers as the game's texts and log lines print them.
#pragma once

#include <string>

namespace Zelqor::Game {

// A float's default text form: up to 7 significant digits without trailing zeros, so 9 prints
// as 9 and 75.5 as 75.5; very large or small values in the form 1E+07. "NaN", "Infinity" and
// "-Infinity" for the values that are not numbers.
std::string FloatText(float value);

// A float rounded to a fixed number of decimals, halves away from zero: FixedText(2.5f, 0) is
// "3", FixedText(2.5f, 1) is "2.5"; a value that rounds to zero is "0", never "-0".
std::string FixedText(float value, int decimals);

}  // namespace Zelqor::Game
