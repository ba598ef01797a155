// The plain progress counters that levels, trips and failures count up ("TotalPassed",
// "TotalFailed", ...): they stop at the largest int.
#pragma once

#include <string_view>

namespace Zelqor::Save {

// Adds one to the plain integer entry under key (absent reads as 0).
void CountUp(std::string_view key);

}  // namespace Zelqor::Save
