/*
 * Gives checked reads over a JSON tree that the nodes do not own: a node holds a pointer to a
 * value, the path that led to it and a pointer to the file name, so the document and the name must
 * outlive it. Looking up an absent member yields a node with a null value and a full path; the
 * failure comes later, from the read that knows what it expected. Typed reads test the kind before
 * the range and report through FailGot, which adds a short preview of the value found.
 */
#include "scenes/kit/data/json_node.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace Zelqor::Scenes {
namespace {

constexpr size_t kLongestDescription = 60;
constexpr int kDeepestDescription = 3;

// Written as the JSON library would write it, but looking only at what fits in a line: a bad
// value may be huge or deeply nested.
void Preview(const nlohmann::json& value, int depth, std::string& out) {
    if (!value.is_structured()) {
        // The replace handler keeps dump() from throwing on invalid UTF-8 while an error is being
        // described.
        out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    const bool array = value.is_array();
    // Empty containers are still written as [] or {} at this depth. [[[[1]]]] comes out as
    // [[[[...]]]], the fourth array being at depth 3.
    if (depth == kDeepestDescription && !value.empty()) {
        out += array ? "[...]" : "{...}";
        return;
    }
    out += array ? '[' : '{';
    // The length is tested before each element, so a huge list stops early; the text may still run
    // past the limit, and Describe cuts it.
    for (auto it = value.begin(); it != value.end() && out.size() <= kLongestDescription; ++it) {
        if (it != value.begin())
            out += ',';
        if (!array)
            out += nlohmann::json(it.key()).dump() + ':';
        Preview(*it, depth + 1, out);
    }
    out += array ? ']' : '}';
}

// Long values are cut so the error stays on one readable line.
std::string Describe(const nlohmann::json& value) {
    std::string text;
    Preview(value, 0, text);
    // 57 characters and the three dots make 60.
    if (text.size() > kLongestDescription)
        text = text.substr(0, kLongestDescription - 3) + "...";
    return text;
}

bool IsIdentifier(std::string_view key) {
    if (key.empty())
        return false;
    for (char c : key) {
        // The cast is needed because isalnum is undefined for negative char values. A leading
        // digit is allowed, so the key 12 gives $.nodes.12.
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return true;
}

}  // namespace

std::string JsonMemberPath(const std::string& path, std::string_view key) {
    if (IsIdentifier(key))
        return path + "." + std::string(key);
    // dump() adds the quotes and escapes those inside the key.
    return path + "[" + nlohmann::json(std::string(key)).dump() + "]";
}

void JsonNode::Fail(std::string_view expected) const {
    throw DataError(*file_, path_, std::string(expected));
}

void JsonNode::FailGot(std::string_view expected) const {
    // Fail does not return, so the value is dereferenced below only when there is one.
    if (!value_)
        Fail(std::string(expected) + ", but it is missing");
    Fail(std::string(expected) + ", got " + Describe(*value_));
}

void JsonNode::RequireObject() const {
    if (!value_ || !value_->is_object())
        FailGot("an object");
}

JsonNode JsonNode::operator[](std::string_view key) const {
    RequireObject();
    // An absent key is not an error yet; the null pointer travels on with the path for the
    // caller's read to report.
    auto it = value_->find(key);
    return JsonNode(it == value_->end() ? nullptr : &*it, JsonMemberPath(path_, key), file_);
}

std::optional<JsonNode> JsonNode::Optional(std::string_view key) const {
    JsonNode member = (*this)[key];
    // A member written as null is present, not missing, so it is returned and a typed read will
    // refuse it.
    if (member.Missing())
        return std::nullopt;
    return member;
}

bool JsonNode::Has(std::string_view key) const {
    // Unlike operator[], this answers false for a missing value or a non-object instead of
    // failing.
    return value_ && value_->is_object() && value_->contains(key);
}

std::vector<JsonNode> JsonNode::Items(std::string_view what) const {
    if (!value_ || !value_->is_array())
        FailGot(what);
    std::vector<JsonNode> items;
    items.reserve(value_->size());
    // The nodes point into the array itself, so they hold only while the document stays unchanged.
    for (size_t i = 0; i < value_->size(); ++i)
        items.push_back(JsonNode(&(*value_)[i], path_ + "[" + std::to_string(i) + "]", file_));
    return items;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members(std::string_view what) const {
    if (!value_ || !value_->is_object())
        FailGot(what);
    std::vector<std::pair<std::string, JsonNode>> members;
    // nlohmann::json keeps an object's members in a sorted map, so they come out in key order,
    // whatever their order in the file.
    for (auto it = value_->begin(); it != value_->end(); ++it)
        members.emplace_back(it.key(),
                             JsonNode(&it.value(), JsonMemberPath(path_, it.key()), file_));
    return members;
}

std::vector<JsonNode> JsonNode::Tuple(std::string_view what, size_t count) const {
    // The count is checked here so that a wrong length is reported against the whole array.
    if (!value_ || !value_->is_array() || value_->size() != count)
        FailGot(what);
    return Items(what);
}

std::string JsonNode::String(std::string_view what) const {
    if (!value_ || !value_->is_string())
        FailGot(what);
    return value_->get<std::string>();
}

std::string JsonNode::Name(std::string_view what) const {
    std::string text = String(what);
    if (text.empty())
        FailGot(what);
    return text;
}

bool JsonNode::Bool(std::string_view what) const {
    if (!value_ || !value_->is_boolean())
        FailGot(what);
    return value_->get<bool>();
}

double JsonNode::Number(std::string_view what) const {
    if (!value_ || !value_->is_number())
        FailGot(what);
    return value_->get<double>();
}

float JsonNode::Float(std::string_view what, float min, float max) const {
    const double number = Number(what);
    // NaN compares false with both bounds, so it needs the isfinite test. The bounds themselves
    // are allowed.
    if (!std::isfinite(number) || number < min || number > max) {
        std::ostringstream range;
        range << what << " from " << min << " to " << max;
        FailGot(range.str());
    }
    return static_cast<float>(number);
}

int JsonNode::Int(std::string_view what, int min, int max) const {
    // A float with no fraction counts as whole: 3.0 is read as 3, while 3.5 is refused.
    const bool whole =
        value_ &&
        (value_->is_number_integer() ||
         (value_->is_number_float() && std::floor(value_->get<double>()) == value_->get<double>()));
    const double number = whole ? value_->get<double>() : 0.0;
    // The range is compared as double before the cast, so 5000000000 is refused rather than
    // overflowing an int.
    if (!whole || number < min || number > max) {
        FailGot(std::string(what) + " (a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ")");
    }
    return static_cast<int>(number);
}

}  // namespace Zelqor::Scenes
