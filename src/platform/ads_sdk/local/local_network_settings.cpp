/*
 * Turns text settings into fields of LocalNetworkSettings. A file is split into lines and a single
 * option at its equals sign, and both end in Apply, which trims key and value, sends keys with a
 * format prefix to ApplyFormat and matches the rest by name. Each value is parsed and checked
 * before its field is written, so a rejected one leaves the old setting in place. Errors travel
 * back as text, with an empty string meaning success.
 */
#include "platform/ads_sdk/local/local_network_settings.h"

#include <charconv>
#include <fstream>
#include <optional>

namespace Engine::Ads {
namespace {

// The result is a view into the caller's characters, so it must not outlive them. Carriage returns
// count as blanks, which lets files with Windows line endings parse like others.
std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // A non-blank character exists by now, so last is valid and not before first. For " \tseed\r"
    // first is 2 and last is 5, which gives a length of 4.
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Matching is exact and case-sensitive: "True" gives no value, which the caller reports as an
// error.
std::optional<bool> ParseBool(std::string_view v) {
    if (v == "true" || v == "yes" || v == "1")
        return true;
    if (v == "false" || v == "no" || v == "0")
        return false;
    return std::nullopt;
}

template <class T>
std::optional<T> ParseNumber(std::string_view v) {
    T value{};
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    // The end check refuses trailing text: "0.5s" stops at the "s" and fails, though 0.5 was read.
    // Overflow and empty text come back through error.
    if (error != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return value;
}

// Longer than any test or player waits for an ad; a longer time is a typing error.
constexpr float kLongestSeconds = 3600.0f;
constexpr const char* kSecondsRange = "seconds from 0 to 3600";

// from_chars reads "nan" and "inf" as numbers; no setting takes them.
std::optional<float> ParseSeconds(std::string_view v) {
    auto seconds = ParseNumber<float>(v);
    // The range test is written as a negated "inside" because comparisons with NaN are false:
    // "nan" fails the inner test and is refused, while "value < 0 or value > 3600" would let it
    // through.
    if (!seconds || !(*seconds >= 0.0f && *seconds <= kLongestSeconds))
        return std::nullopt;
    return seconds;
}

std::string Bad(std::string_view key, std::string_view value, std::string_view expected) {
    return "ads setting '" + std::string(key) + "': expected " + std::string(expected) + ", got '" +
           std::string(value) + "'";
}

// Sets one field of one format. key is the full name and serves only the error texts; field is the
// part after the first dot and picks the setting.
std::string ApplyFormat(FormatBehaviour& format, std::string_view key, std::string_view field,
                        std::string_view value) {
    if (field == "fillRate") {
        auto rate = ParseNumber<double>(value);
        if (!rate || !(*rate >= 0 && *rate <= 1))
            return Bad(key, value, "a number from 0 to 1");
        format.fillRate = *rate;
    } else if (field == "loadDelay") {
        auto delay = ParseSeconds(value);
        if (!delay)
            return Bad(key, value, kSecondsRange);
        format.loadDelay = *delay;
    } else if (field == "failure") {
        if (value == "none") {
            format.failure = LoadFailure::None;
        } else if (value == "loadError") {
            format.failure = LoadFailure::LoadError;
        } else if (value == "neverLoads") {
            format.failure = LoadFailure::NeverLoads;
        } else if (value == "showError") {
            format.failure = LoadFailure::ShowError;
        } else {
            return Bad(key, value, "none, loadError, neverLoads or showError");
        }
    } else {
        return "unknown ads setting '" + std::string(key) +
               "'; a format takes fillRate, loadDelay or failure";
    }
    return {};
}

}  // namespace

std::string LocalNetworkSettings::Apply(std::string_view key, std::string_view value) {
    key = Trim(key);
    value = Trim(value);
    // The split is at the first dot: "banner.fillRate" gives the format name "banner" and the
    // field "fillRate". A prefix that names no format falls through, which is how
    // "consent.required" reaches the comparisons below.
    if (const auto dot = key.find('.'); dot != std::string_view::npos) {
        if (auto format = FormatFromName(key.substr(0, dot))) {
            return ApplyFormat(For(*format), key, key.substr(dot + 1), value);
        }
    }
    if (key == "consent.required" || key == "consent.formAvailable" ||
        key == "events.workerThread") {
        auto flag = ParseBool(value);
        if (!flag)
            return Bad(key, value, "true or false");
        if (key == "consent.required")
            consentRequired = *flag;
        if (key == "consent.formAvailable")
            consentFormAvailable = *flag;
        if (key == "events.workerThread")
            eventsOnWorkerThread = *flag;
    } else if (key == "consent.failure") {
        if (value == "none") {
            consentFailure = ConsentFailure::None;
        } else if (value == "update") {
            consentFailure = ConsentFailure::Update;
        } else if (value == "load") {
            consentFailure = ConsentFailure::Load;
        } else if (value == "show") {
            consentFailure = ConsentFailure::Show;
        } else {
            return Bad(key, value, "none, update, load or show");
        }
    } else if (key == "rewardCountdown") {
        auto seconds = ParseSeconds(value);
        if (!seconds)
            return Bad(key, value, kSecondsRange);
        rewardCountdown = *seconds;
    } else if (key == "seed") {
        // Parsing straight into uint32_t makes from_chars enforce the range: 4294967296 is out of
        // range, and "-1" fails because an unsigned type takes no minus sign.
        auto seed64 = ParseNumber<uint32_t>(value);
        if (!seed64)
            return Bad(key, value, "a whole number from 0 to 4294967295");
        seed = *seed64;
    } else {
        return "unknown ads setting '" + std::string(key) +
               "'; known: <format>.fillRate, <format>.loadDelay, <format>.failure (formats: "
               "banner, interstitial, rewarded, rewardedInterstitial, appOpen), "
               "consent.required, consent.formAvailable, consent.failure, events.workerThread, "
               "rewardCountdown, seed";
    }
    return {};
}

std::string LocalNetworkSettings::ApplyOption(std::string_view option) {
    const auto eq = option.find('=');
    if (eq == std::string_view::npos) {
        return "ads option '" + std::string(option) + "': write it as key=value";
    }
    // Only the first equals sign separates; later ones stay in the value. Blanks around either
    // part are removed in Apply.
    return Apply(option.substr(0, eq), option.substr(eq + 1));
}

std::string LocalNetworkSettings::ApplyFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return "ads settings file '" + path + "' cannot be read";
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counted before blank lines and comments are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#')
            continue;
        const auto eq = text.find('=');
        std::string error = eq == std::string_view::npos
                                ? "expected 'key = value', got '" + std::string(text) + "'"
                                : Apply(text.substr(0, eq), text.substr(eq + 1));
        // The first bad line ends the reading. Settings from the lines before it stay applied, and
        // where a key appears twice the later line wins.
        if (!error.empty())
            return path + " line " + std::to_string(number) + ": " + error;
    }
    return {};
}

}  // namespace Engine::Ads
