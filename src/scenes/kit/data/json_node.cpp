#include "scenes/kit/data/json_node.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Zelqor::Scenes {
namespace {

// Long values are cut so the error stays on one readable line.
std::string Describe(const nlohmann::json& value) {
    std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    constexpr size_t kLongest = 60;
    if (text.size() > kLongest)
        text = text.substr(0, kLongest - 3) + "...";
    return text;
}

bool IsIdentifier(std::string_view key) {
    if (key.empty())
        return false;
    for (char c : key) {
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_'))
            return false;
    }
    return true;
}

std::string MemberPath(const std::string& path, std::string_view key) {
    if (IsIdentifier(key))
        return path + "." + std::string(key);
    return path + "[" + nlohmann::json(std::string(key)).dump() + "]";
}

}  // namespace

void JsonNode::Fail(std::string_view expected) const {
    throw DataError(*file_, path_, std::string(expected));
}

void JsonNode::FailGot(std::string_view expected) const {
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
    auto it = value_->find(key);
    return JsonNode(it == value_->end() ? nullptr : &*it, MemberPath(path_, key), file_);
}

std::optional<JsonNode> JsonNode::Optional(std::string_view key) const {
    JsonNode member = (*this)[key];
    if (member.Missing())
        return std::nullopt;
    return member;
}

bool JsonNode::Has(std::string_view key) const {
    return value_ && value_->is_object() && value_->contains(key);
}

std::vector<JsonNode> JsonNode::Items(std::string_view what) const {
    if (!value_ || !value_->is_array())
        FailGot(what);
    std::vector<JsonNode> items;
    items.reserve(value_->size());
    for (size_t i = 0; i < value_->size(); ++i)
        items.push_back(JsonNode(&(*value_)[i], path_ + "[" + std::to_string(i) + "]", file_));
    return items;
}

std::vector<std::pair<std::string, JsonNode>> JsonNode::Members(std::string_view what) const {
    if (!value_ || !value_->is_object())
        FailGot(what);
    std::vector<std::pair<std::string, JsonNode>> members;
    for (auto it = value_->begin(); it != value_->end(); ++it)
        members.emplace_back(it.key(), JsonNode(&it.value(), MemberPath(path_, it.key()), file_));
    return members;
}

std::vector<JsonNode> JsonNode::Tuple(std::string_view what, size_t count) const {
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
    if (!std::isfinite(number) || number < min || number > max) {
        std::ostringstream range;
        range << what << " from " << min << " to " << max;
        FailGot(range.str());
    }
    return static_cast<float>(number);
}

int JsonNode::Int(std::string_view what, int min, int max) const {
    const bool whole =
        value_ &&
        (value_->is_number_integer() ||
         (value_->is_number_float() && std::floor(value_->get<double>()) == value_->get<double>()));
    const double number = whole ? value_->get<double>() : 0.0;
    if (!whole || number < min || number > max) {
        FailGot(std::string(what) + " (a whole number from " + std::to_string(min) + " to " +
                std::to_string(max) + ")");
    }
    return static_cast<int>(number);
}

nlohmann::json ParseJsonFile(const std::filesystem::path& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int error = errno;
        throw DataError(shownName, "$",
                        std::string("a readable file (") +
                            (error ? std::strerror(error) : "cannot be opened") + ")");
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message carries the line and column of the fault.
        std::string detail = error.what();
        if (const auto at = detail.find("parse error"); at != std::string::npos)
            detail = detail.substr(at);
        throw DataError(shownName, "$", "one JSON document (" + detail + ")");
    }
}

}  // namespace Zelqor::Scenes
