// The text form of cipher bytes: two upper-case hex digits per byte, joined by "-".
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Zelqor::Save {

// The bytes 0A and FF give "0A-FF"; no bytes give the empty text.
std::string ToHexPairs(std::span<const std::uint8_t> bytes);

// Reads every "-"-separated piece as one byte; digits may be upper- or lower-case and a piece
// may have leading zeros. Throws StringCipherError (Format) for an empty piece, a character that
// is not a hex digit, or a value above FF.
std::vector<std::uint8_t> FromHexPairs(std::string_view text);

}  // namespace Zelqor::Save
