// Text in, text out: UTF-8 text encrypted with AES-256-CBC (PKCS#7 padding) under a key derived
// by PBKDF2-HMAC-SHA1 (1000 iterations), written as upper-case hex pairs joined by "-".
//
// Deterministic on purpose: the key derivation has no random part and the initialisation vector
// is fixed, so the same text always gives the same cipher text. The preference layer looks its
// entries up by the cipher text of their key and relies on this.
//
// Every call derives the key anew and builds its own cipher context; the shared instance is only
// read, so concurrent calls do not interfere. Every failure throws StringCipherError.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "save/string_cipher_error.h"

namespace Zelqor::Save {

class StringCipherUtil {
  public:
    using Bytes = std::vector<std::uint8_t>;

    // AES key size in bits; the derived key is Keysize / 8 = 32 bytes.
    static constexpr int Keysize = 256;

    // The built-in values come from the build settings. The pass phrase and salt are read on
    // every call; the vector only when an instance is made.
    static StringCipherUtil& Instance();
    static const std::string& DefaultPassPhrase();
    static void SetDefaultPassPhrase(std::string passPhrase);
    static const Bytes& DefaultInitVectorBytes();
    static void SetDefaultInitVectorBytes(Bytes initVector);
    static const Bytes& DefaultSalt();
    static void SetDefaultSalt(Bytes salt);

    // Takes the vector DefaultInitVectorBytes holds now.
    StringCipherUtil();

    // Absent plain text gives absent; the empty text is encrypted like any other. An absent pass
    // phrase or salt means the built-in one.
    std::optional<std::string> Encrypt(
        std::optional<std::string_view> plainText,
        std::optional<std::string_view> passPhrase = std::nullopt,
        std::optional<std::span<const std::uint8_t>> salt = std::nullopt) const;
    // Absent or empty cipher text gives absent. Plain bytes that are not valid UTF-8 come back
    // with U+FFFD in their place.
    std::optional<std::string> Decrypt(
        std::optional<std::string_view> cipherText,
        std::optional<std::string_view> passPhrase = std::nullopt,
        std::optional<std::span<const std::uint8_t>> salt = std::nullopt) const;

    // The initialisation vector this instance encrypts and decrypts with; must be 16 bytes.
    Bytes InitVectorBytes;
};

}  // namespace Zelqor::Save
