/*
 * Builds the store page address by appending the percent-encoded package identifier to a fixed
 * prefix.
 */
#include "menus/store_listing.h"

#include "zelqor/build_settings.h"

namespace Zelqor::Menus {

std::string UrlEncode(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (char c : text) {
        // Where char is signed, a byte above 0x7F would be negative, and the shift below would
        // give a negative index into kDigits.
        const auto b = static_cast<unsigned char>(c);
        const bool unreserved = (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') ||
                                (b >= '0' && b <= '9') || b == '-' || b == '.' || b == '_' ||
                                b == '~';
        if (unreserved) {
            encoded += c;
        } else {
            // High half first: a space is byte 0x20, which gives digits 2 and 0, so "%20".
            encoded += '%';
            encoded += kDigits[b >> 4];
            encoded += kDigits[b & 0x0F];
        }
    }
    return encoded;
}

std::string StoreListingAddress(std::string_view packageIdentifier) {
    return BuildSettings::kStoreListingPrefix + UrlEncode(packageIdentifier);
}

}  // namespace Zelqor::Menus
