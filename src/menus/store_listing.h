// The address of the game's page in the app store.
#pragma once

#include <string>
#include <string_view>

namespace Zelqor::Menus {

// Every byte outside the unreserved characters (letters, digits, "-", ".", "_", "~") as %XX.
std::string UrlEncode(std::string_view text);

// The store listing prefix of the build settings followed by the encoded package identifier, so
// that the identifier is the value of the query key id whatever it holds.
std::string StoreListingAddress(std::string_view packageIdentifier);

}  // namespace Zelqor::Menus
