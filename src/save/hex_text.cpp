/*
 * Turns bytes into hyphen-joined hex text and back. Writing looks each half byte up in a digit
 * table; reading cuts the text at its hyphens and hands every piece to one strict parser. The
 * first bad piece throws, so a caller gets either the whole byte list or an exception.
 */
#include "save/hex_text.h"

#include "save/string_cipher_error.h"

namespace Zelqor::Save {
namespace {

int DigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::uint8_t ParsePiece(std::string_view piece, size_t index) {
    auto fail = [&](const std::string& why) {
        throw StringCipherError(StringCipherError::Kind::Format,
                                "cipher text piece " + std::to_string(index + 1) + " " + why);
    };
    if (piece.empty())
        fail("is empty");
    unsigned value = 0;
    for (char c : piece) {
        const int digit = DigitValue(c);
        if (digit < 0)
            fail("holds a character that is not a hexadecimal digit");
        // Checking the limit after each digit keeps value small however long the piece is: "1FF"
        // goes 1, 31, 511 and fails, while "00FF" ends at 255.
        value = value * 16 + static_cast<unsigned>(digit);
        if (value > 0xFF)
            fail("is larger than FF");
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

std::string ToHexPairs(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // Three bytes need 3 * 3 - 1 = 8 characters. No bytes are a case apart, because 0 - 1 would
    // wrap around in size_t.
    text.reserve(bytes.empty() ? 0 : bytes.size() * 3 - 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            text += '-';
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

std::vector<std::uint8_t> FromHexPairs(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 3 + 1);
    size_t start = 0;
    for (size_t index = 0;; ++index) {
        const size_t end = text.find('-', start);
        // For the last piece end is npos, and npos - start still covers the rest of the text. An
        // empty text arrives as one empty piece and throws.
        bytes.push_back(ParsePiece(text.substr(start, end - start), index));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return bytes;
}

}  // namespace Zelqor::Save
