// Reading one data file into a JSON document. Loading stops with a DataError at the first of:
// a path that is not a regular file of sensible size, text that is not one JSON document (the
// JSON library's faults, number overflow included), nesting deeper than any of the game's data
// needs, or the same key twice in one object (the JSON library would keep the last one
// silently, and a person editing a level wants to hear of it).
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <string>

namespace Zelqor::Scenes {

// No data file comes near this; anything larger is not one of them.
inline constexpr std::uintmax_t kLargestDataFile = 16u << 20;
// The deepest the data goes is a list of points in a list in an object in the root; the limit
// leaves room and keeps every later walk over the document shallow.
inline constexpr int kDeepestNesting = 32;

nlohmann::json ParseJsonFile(const std::filesystem::path& path, const std::string& shownName);

}  // namespace Zelqor::Scenes
