/*
 * Builds shared value types on JsonNode's checked reads, so a bad colour, point or number stops
 * loading with the path of the node at fault. Metres works the other way, writing a length into an
 * error message.
 */
#include "scenes/kit/data/json_values.h"

#include <cctype>
#include <cmath>
#include <sstream>

namespace Zelqor::Scenes {

namespace {

constexpr float kCoordinateLimit = 5000.0f;

}  // namespace

std::string Metres(float value) {
    std::ostringstream text;
    // 62.46 becomes 624.6, rounds to 625 and prints as 62.5; 40 prints without a decimal part.
    text << std::round(value * 10.0f) / 10.0f;
    return text.str();
}

Engine::Color ParseColor(const JsonNode& node) {
    constexpr const char* kWhat = "a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    const std::string text = node.String(kWhat);
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        node.FailGot(kWhat);
    // Alpha starts at 255, so the six-digit form is opaque.
    int channels[4] = {0, 0, 0, 255};
    // Steps over digit pairs at 1, 3, 5 and perhaps 7; the length check above guarantees each pair
    // is complete. "FF" gives 15 * 16 + 15 = 255.
    for (size_t i = 1; i < text.size(); i += 2) {
        int value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[j])));
            if (!std::isxdigit(static_cast<unsigned char>(c)))
                node.FailGot(kWhat);
            value =
                value * 16 + (std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
        }
        channels[(i - 1) / 2] = value;
    }
    return Engine::Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

Engine::Vec2 ParsePoint(const JsonNode& node) {
    constexpr const char* kWhat = "a point [x, z] in metres";
    const auto items = node.Tuple(kWhat, 2);
    // The second number is the world's z, held in the Vec2's y.
    return {items[0].Float(kWhat, -kCoordinateLimit, kCoordinateLimit),
            items[1].Float(kWhat, -kCoordinateLimit, kCoordinateLimit)};
}

float OptionalFloat(const JsonNode& object, const char* key, std::string_view what, float min,
                    float max, float fallback) {
    if (auto member = object.Optional(key))
        return member->Float(what, min, max);
    return fallback;
}

}  // namespace Zelqor::Scenes
