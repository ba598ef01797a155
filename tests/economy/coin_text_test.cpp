/*
 * Checks the text FormatCoins makes of an amount: the digits in groups of three, parted by the
 * separator of the current global locale, then a space and a dollar sign.
 */
#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <string>

#include "economy/coin_controller.h"

namespace Zelqor::Economy {
namespace {

TEST(CoinText, PlainUpToFiftyGroupedAbove) {
    struct Case {
        int coins;
        const char* text;
    };
    const Case cases[] = {
        {0, "0 $"},
        {50, "50 $"},
        {51, "51 $"},
        {999, "999 $"},
        {1000, "1,000 $"},
        {1234567, "1,234,567 $"},
        {100000, "100,000 $"},
        {-20, "-20 $"},
        {INT_MAX, "2,147,483,647 $"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatCoins(c.coins), c.text) << c.coins;
}

// A number format that groups with a full stop, as several languages do.
class FullStopGroups : public std::numpunct<char> {
  protected:
    // Only the separator is replaced. The standard facet's own grouping is empty, so the threes in
    // 1.234.567 have to come from FormatCoins.
    char do_thousands_sep() const override { return '.'; }
};

TEST(CoinText, GroupsWithTheSeparatorOfTheCurrentNumberFormat) {
    const std::locale previous =
        std::locale::global(std::locale(std::locale(), new FullStopGroups));
    const std::string grouped = FormatCoins(1234567);
    const std::string plain = FormatCoins(50);
    // The global locale belongs to the whole process, so it goes back before the checks.
    std::locale::global(previous);
    EXPECT_EQ(grouped, "1.234.567 $");
    EXPECT_EQ(plain, "50 $");
}

}  // namespace
}  // namespace Zelqor::Economy
