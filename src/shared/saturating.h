// Counters and totals stop at the ends of int instead of wrapping round: signed overflow is
// undefined, and a wrapped counter would read as a huge negative number ever after.
#pragma once

#include <limits>

namespace Zelqor {

constexpr int SaturatingAdd(int total, int value) {
    const long long sum = static_cast<long long>(total) + value;
    if (sum > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace Zelqor
