#include "game/number_text.h"

#include <charconv>
#include <cmath>

namespace Zelqor::Game {
namespace {

// Texts that do not depend on the locale's decimal point.
std::string Chars(float value, std::chars_format format, int precision) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format, precision);
    return std::string(buffer, result.ptr);
}

std::string NonFinite(float value) {
    if (std::isnan(value))
        return "NaN";
    return value < 0 ? "-Infinity" : "Infinity";
}

}  // namespace

std::string FloatText(float value) {
    if (!std::isfinite(value))
        return NonFinite(value);
    if (value == 0)
        return "0";
    std::string text = Chars(value, std::chars_format::general, 7);
    if (auto e = text.find('e'); e != std::string::npos)
        text[e] = 'E';
    return text;
}

std::string FixedText(float value, int decimals) {
    if (!std::isfinite(value))
        return NonFinite(value);
    return Chars(value, std::chars_format::fixed, decimals);
}

}  // namespace Zelqor::Game
