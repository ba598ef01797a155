#include "economy/coin_controller.h"

#include <locale>

namespace Zelqor::Controllers {

std::string FormatCoins(int coins) {
    // The threshold is 50, not 999: 51 already takes the grouped form, which shows no separator
    // below 1000 (and, being above 50, is never negative).
    std::string digits = std::to_string(coins);
    if (coins <= 50)
        return digits + " $";
    const char separator = std::use_facet<std::numpunct<char>>(std::locale()).thousands_sep();
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped + " $";
}

}  // namespace Zelqor::Controllers
