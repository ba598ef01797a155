/*
 * Copies text while checking its UTF-8, and puts one U+FFFD wherever a sequence breaks off.
 * ToValidUtf8 takes the expected length and the allowed second byte from LeadOf, counts the bytes
 * that really fit, and then copies them or replaces them as one.
 */
#include "save/utf8_text.h"

#include <cstdint>

namespace Zelqor::Save {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

struct Lead {
    int length;  // 0: never a lead byte
    std::uint8_t secondLow;
    std::uint8_t secondHigh;
};

// The second byte's range narrows for some leads: it excludes overlong forms, surrogates and
// code points above U+10FFFF.
Lead LeadOf(std::uint8_t b) {
    if (b >= 0xC2 && b <= 0xDF)
        return {2, 0x80, 0xBF};
    if (b == 0xE0)
        return {3, 0xA0, 0xBF};
    if (b == 0xED)
        return {3, 0x80, 0x9F};
    if (b >= 0xE1 && b <= 0xEF)
        return {3, 0x80, 0xBF};
    if (b == 0xF0)
        return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3)
        return {4, 0x80, 0xBF};
    if (b == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

}  // namespace

std::string ToValidUtf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<std::uint8_t>(bytes[i]);
        if (b < 0x80) {
            text += static_cast<char>(b);
            ++i;
            continue;
        }
        const Lead lead = LeadOf(b);
        // Counts the fitting bytes, the lead included. For E2 82 41 the lead asks for three, 82
        // fits and 41 does not: valid is 2, one U+FFFD is written and the loop goes on at 41,
        // which is kept as "A".
        size_t valid = lead.length > 0 ? 1 : 0;
        for (int k = 1; k < lead.length && i + k < bytes.size(); ++k) {
            const auto c = static_cast<std::uint8_t>(bytes[i + k]);
            const bool ok =
                k == 1 ? c >= lead.secondLow && c <= lead.secondHigh : c >= 0x80 && c <= 0xBF;
            if (!ok)
                break;
            ++valid;
        }
        if (lead.length > 0 && valid == static_cast<size_t>(lead.length)) {
            text.append(bytes.substr(i, valid));
            i += valid;
        } else {
            text += kReplacement;
            // A stray byte has valid 0, so the step of 1 keeps the loop moving.
            i += valid > 0 ? valid : 1;
        }
    }
    return text;
}

}  // namespace Zelqor::Save
