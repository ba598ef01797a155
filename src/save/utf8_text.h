// Text as the cipher sees it: UTF-8, with every ill-formed byte sequence replaced by U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace Zelqor::Save {

// Each maximal ill-formed subsequence (the longest prefix of a valid sequence, or one stray
// byte) becomes one U+FFFD; valid text comes back unchanged.
std::string ToValidUtf8(std::string_view bytes);

}  // namespace Zelqor::Save
