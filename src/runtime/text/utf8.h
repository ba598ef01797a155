// UTF-8 to code points, for laying out texts. Bad bytes become U+FFFD instead of stopping.
#pragma once

#include <string>
#include <string_view>

namespace Engine::Runtime {

std::u32string DecodeUtf8(std::string_view text);

}  // namespace Engine::Runtime
