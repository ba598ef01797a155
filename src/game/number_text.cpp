#include "game/number_text.h"

#include <charconv>
#include <cmath>

namespace Zelqor::Game {
namespace {

// Texts that do not depend on the locale's decimal point.
template <class Number>
std::string Chars(Number value, std::chars_format format, int precision) {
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
    // Halves round away from zero, as the game's number format does (to_chars would round them
    // to even). A float times a power of ten up to 10^12 is exact in a double, so only true
    // halves are rounded up.
    const double scale = std::pow(10.0, decimals);
    double rounded = std::round(static_cast<double>(value) * scale) / scale;
    // What rounds to zero prints as zero, never as "-0".
    if (rounded == 0)
        rounded = 0;
    return Chars(rounded, std::chars_format::fixed, decimals);
}

}  // namespace Zelqor::Game
