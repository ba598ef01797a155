// The coin wallet.
#pragma once

#include <string>

namespace Zelqor::Controllers {

// A balance as the wallet's label shows it, and the fuel panel's too: up to 50 the plain number,
// above 50 the digits grouped in threes with the group separator of the current number format
// (the global C++ locale; a comma by default), each followed by " $".
std::string FormatCoins(int coins);

}  // namespace Zelqor::Controllers
