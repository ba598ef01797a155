/*
 * Keeps numbers and strings as encrypted text entries and reads them back. Setters turn their
 * value into text and end in SetStringEncrypted; getters end in GetDecryptedValue and, for
 * numbers, parse the text it returns. The encrypted key is what finds an entry, so a read meets an
 * earlier write only under the same cipher settings. The named entries get their prefix from the
 * PP_ functions, while GetInt, SetString and their siblings use the key just as it is passed.
 */
#include "save/prefs_util.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "save/string_cipher_util.h"

namespace Zelqor::Save {
namespace {

constexpr std::string_view Prefix = "Game_1_0_";

std::string Prefixed(std::string_view name) {
    return std::string(Prefix) + std::string(name);
}

// Encrypt returns nullopt only when no text is passed, and here there always is one, if perhaps
// empty, so the result can be dereferenced. Equal texts must give equal cipher texts, or an
// encrypted key could not be looked up again.
std::string Encrypted(std::string_view text) {
    return *StringCipherUtil::Instance().Encrypt(text);
}

std::string IntText(int value) {
    return std::to_string(value);
}

// The shortest text that reads back as the same float: 100 gives "100", 37.5 gives "37.5".
std::string FloatText(float value) {
    // The shortest form of a float stays well under 32 characters, even with sign and exponent as
    // in "-1.1754944e-38", so the error code needs no check.
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

// Surrounding white space and a leading "+" are accepted; anything else that is not one whole
// number fails.
std::string_view NumberPart(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // from_chars does not take a leading "+", so "+5" is cut to "5". "+-5" stays whole and fails
    // instead of passing as -5.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    return text;
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = NumberPart(text);
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The parse must use up the whole text: "12abc" fails although from_chars reads 12 from it. A
    // number out of range for T fails through ec.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string PrefsUtil::PP_ActiveLevel() {
    return Prefixed("ActiveLevelNum");
}
std::string PrefsUtil::PP_Coins() {
    return Prefixed("Coins");
}
std::string PrefsUtil::PP_GameMode() {
    return Prefixed("GameMode");
}
std::string PrefsUtil::PP_TruckFuelLeft() {
    return Prefixed("TruckFuelLeft");
}
std::string PrefsUtil::PP_Stars() {
    return Prefixed("Stars");
}

int PrefsUtil::ActiveLevel() {
    // -1 stands for an entry that is missing or unreadable. SetActiveLevel raises negative values
    // to 0, so it never stores that mark itself; Coins and SetCoins work the same way.
    return GetIntEncrypted(PP_ActiveLevel(), -1);
}
void PrefsUtil::SetActiveLevel(int value) {
    SetIntEncrypted(PP_ActiveLevel(), std::max(0, value));
}
int PrefsUtil::Coins() {
    return GetIntEncrypted(PP_Coins(), -1);
}
void PrefsUtil::SetCoins(int value) {
    SetIntEncrypted(PP_Coins(), std::max(0, value));
}

Zelqor::GameMode PrefsUtil::GameMode() {
    return static_cast<Zelqor::GameMode>(
        GetIntEncrypted(PP_GameMode(), static_cast<int>(Zelqor::GameMode::Levels)));
}
void PrefsUtil::SetGameMode(Zelqor::GameMode mode) {
    // The mode is stored as its enum number, so renumbering GameMode would change what existing
    // entries mean.
    SetIntEncrypted(PP_GameMode(), static_cast<int>(mode));
}

int PrefsUtil::GetInt(std::string_view key, int defaultValue) {
    return GetIntEncrypted(key, defaultValue);
}
void PrefsUtil::SetInt(std::string_view key, int value) {
    SetIntEncrypted(key, value);
}
float PrefsUtil::GetFloat(std::string_view key, float defaultValue) {
    return GetFloatEncrypted(key, defaultValue);
}
void PrefsUtil::SetFloat(std::string_view key, float value) {
    SetFloatEncrypted(key, value);
}
std::string PrefsUtil::GetString(std::string_view key, std::string_view defaultValue) {
    return GetStringEncrypted(key, defaultValue);
}
void PrefsUtil::SetString(std::string_view key, std::string_view value) {
    SetStringEncrypted(key, value);
}

float PrefsUtil::GetTruckFuelLeft(std::string_view truckId) {
    // The id follows the entry name directly, so truck "7" is kept under
    // "Game_1_0_TruckFuelLeft7". A truck without an entry reads as 100.
    return GetFloatEncrypted(PP_TruckFuelLeft() + std::string(truckId), 100.0f);
}
void PrefsUtil::SetTruckFuelLeft(std::string_view truckId, float val) {
    SetFloatEncrypted(PP_TruckFuelLeft() + std::string(truckId), val);
}
int PrefsUtil::GetLevelStars(int levelNum) {
    return GetIntEncrypted(PP_Stars() + IntText(levelNum), 0);
}
void PrefsUtil::SetLevelStars(int levelNum, int val) {
    SetIntEncrypted(PP_Stars() + IntText(levelNum), val);
}

int PrefsUtil::GetIntEncrypted(std::string_view key, int defaultValue) {
    // The default serves twice: as text for a missing entry, and in value_or for one that decrypts
    // to something other than a whole int, such as "3.5".
    return ParseNumber<int>(GetDecryptedValue(key, IntText(defaultValue))).value_or(defaultValue);
}

float PrefsUtil::GetFloatEncrypted(std::string_view key, float defaultValue) {
    return ParseNumber<float>(GetDecryptedValue(key, FloatText(defaultValue)))
        .value_or(defaultValue);
}

std::string PrefsUtil::GetStringEncrypted(std::string_view key, std::string_view defaultValue) {
    return GetDecryptedValue(key, defaultValue);
}

void PrefsUtil::SetIntEncrypted(std::string_view key, int value) {
    SetStringEncrypted(key, IntText(value));
}

void PrefsUtil::SetFloatEncrypted(std::string_view key, float value) {
    SetStringEncrypted(key, FloatText(value));
}

void PrefsUtil::SetStringEncrypted(std::string_view key, std::string_view value) {
    // Key and value are both stored as cipher texts, in one text entry.
    const std::string storedKey = Encrypted(key);
    const std::string storedValue = Encrypted(value);
    Engine::Prefs::SetString(storedKey, storedValue);
}

// Finds the entry by its encrypted key and decrypts what the store returns. Only the decryption is
// inside the try: an error while encrypting the key or the default, such as a refused salt, goes
// on to the caller.
std::string PrefsUtil::GetDecryptedValue(std::string_view key, std::string_view defaultText) {
    // The default goes in encrypted, so that a missing entry decrypts to it.
    const std::string storedKey = Encrypted(key);
    const std::string storedDefault = Encrypted(defaultText);
    const std::string stored = Engine::Prefs::GetString(storedKey, storedDefault);
    // A damaged or hand-edited entry reads as the default rather than ending the game.
    try {
        // Decrypt gives nothing only for an empty stored text. An empty value saved through
        // SetString is a different case: it encrypts to one block of padding and reads back as "".
        if (auto plain = StringCipherUtil::Instance().Decrypt(stored))
            return *plain;
        Engine::Log::Warning("The stored value of \"" + std::string(key) +
                             "\" is empty; using the default");
    } catch (const StringCipherError& error) {
        Engine::Log::Warning("The stored value of \"" + std::string(key) +
                             "\" is not readable cipher text (" + error.what() +
                             "); using the default");
    }
    return std::string(defaultText);
}

}  // namespace Zelqor::Save
