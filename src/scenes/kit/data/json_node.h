// Read access to one value of a parsed JSON document that knows where it is: every read names
// what it expects, and a value that is missing or of the wrong kind stops loading with a
// DataError naming the file, the JSON path ($.levels[3].end) and that expectation.
//
//   JsonNode root = JsonNode::Root(document, "assets/levels.json");
//   for (JsonNode level : root["levels"].Items("a list of levels"))
//       int coins = level["coins"].Int("a whole number of coins", 0, 100000);
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenes/kit/data/data_error.h"

namespace Zelqor::Scenes {

class JsonNode {
  public:
    static JsonNode Root(const nlohmann::json& document, const std::string& file) {
        return JsonNode(&document, "$", &file);
    }

    const std::string& Path() const { return path_; }
    const std::string& File() const { return *file_; }
    bool Missing() const { return value_ == nullptr; }

    // A member of this object; reading a missing one fails with what was expected of it.
    JsonNode operator[](std::string_view key) const;
    // A member that may be left out.
    std::optional<JsonNode> Optional(std::string_view key) const;
    bool Has(std::string_view key) const;

    // The elements of an array, the members of an object (in document order).
    std::vector<JsonNode> Items(std::string_view what) const;
    std::vector<std::pair<std::string, JsonNode>> Members(std::string_view what) const;
    // An array of exactly count elements.
    std::vector<JsonNode> Tuple(std::string_view what, size_t count) const;

    std::string String(std::string_view what) const;
    // A text that is not empty.
    std::string Name(std::string_view what) const;
    bool Bool(std::string_view what) const;
    double Number(std::string_view what) const;
    // A number within [min, max].
    float Float(std::string_view what, float min, float max) const;
    int Int(std::string_view what, int min, int max) const;
    bool IsString() const { return value_ && value_->is_string(); }
    bool IsArray() const { return value_ && value_->is_array(); }
    bool IsObject() const { return value_ && value_->is_object(); }

    [[noreturn]] void Fail(std::string_view expected) const;
    // Fails naming the value found here.
    [[noreturn]] void FailGot(std::string_view expected) const;

  private:
    JsonNode(const nlohmann::json* value, std::string path, const std::string* file)
        : value_(value), path_(std::move(path)), file_(file) {}
    void RequireObject() const;

    const nlohmann::json* value_;
    std::string path_;
    const std::string* file_;
};

// The JSON path of a member: $.levels for a plain key, $["odd key"] for any other.
std::string JsonMemberPath(const std::string& path, std::string_view key);

}  // namespace Zelqor::Scenes
