/*
 * Encrypts text into hyphen-joined hex and decrypts it again, using AES-256-CBC from OpenSSL. Both
 * directions run through Transform, which derives a key from pass phrase and salt and then runs
 * the cipher; Encrypt writes the result as hex, and Decrypt parses the hex first. A pass phrase or
 * salt left out of a call comes from the shared defaults, while the vector is the instance's own
 * member. Text reads back correctly only under the same pass phrase, salt and vector. OpenSSL
 * failures leave as StringCipherError.
 */
#include "save/string_cipher_util.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/params.h>

#include <array>
#include <memory>

#include "save/hex_text.h"
#include "save/utf8_text.h"
#include "zelqor/build_settings.h"

namespace Zelqor::Save {
namespace {

constexpr unsigned kIterations = 1000;
// AES-256 takes a 32-byte key, so Keysize has to be 256: the cipher set-up gets only a pointer to
// the key and cannot notice a shorter array.
constexpr size_t kKeyBytes = StringCipherUtil::Keysize / 8;
constexpr size_t kBlockBytes = 16;
// PBKDF2 in OpenSSL's default provider takes shorter salts; the cipher's contract does not.
constexpr size_t kMinSaltBytes = 8;

using Kind = StringCipherError::Kind;

StringCipherUtil::Bytes AsciiBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Initialised together on first use, in the order the members are listed.
struct Defaults {
    std::string passPhrase = BuildSettings::kCipherPassPhrase;
    StringCipherUtil::Bytes initVector = AsciiBytes(BuildSettings::kCipherInitVector);
    StringCipherUtil::Bytes salt = AsciiBytes(BuildSettings::kCipherSalt);
};

// Built on the first call from the build settings. The setters change this one object, so a new
// pass phrase or salt applies to every later call that does not bring its own.
Defaults& TheDefaults() {
    static Defaults defaults;
    return defaults;
}

[[noreturn]] void Fail(Kind kind, const std::string& what) {
    // Takes the oldest queued OpenSSL error as the reason, then empties the queue so that a
    // leftover is not reported as the cause of a later failure. With nothing queued, the message
    // is what alone.
    const unsigned long code = ERR_get_error();
    ERR_clear_error();
    std::string message = what;
    if (code != 0) {
        char reason[256];
        ERR_error_string_n(code, reason, sizeof reason);
        message += " (" + std::string(reason) + ")";
    }
    throw StringCipherError(kind, message);
}

// The release function is part of the type, so each OpenSSL handle below is freed on every way
// out, including when Fail throws.
template <class T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Kdf = std::unique_ptr<EVP_KDF, Deleter<EVP_KDF, EVP_KDF_free>>;
using KdfContext = std::unique_ptr<EVP_KDF_CTX, Deleter<EVP_KDF_CTX, EVP_KDF_CTX_free>>;
using Cipher = std::unique_ptr<EVP_CIPHER, Deleter<EVP_CIPHER, EVP_CIPHER_free>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX, EVP_CIPHER_CTX_free>>;

// Wiped when the call ends, also when an error passes through.
struct Key {
    std::array<unsigned char, kKeyBytes> bytes{};
    Key() = default;
    Key(const Key&) = delete;
    // OPENSSL_cleanse is used because a plain memset on memory about to go out of use may be
    // optimised away.
    ~Key() { OPENSSL_cleanse(bytes.data(), bytes.size()); }
};

// Fills key by PBKDF2 with SHA-1. The digest, the iteration count and the key length all shape the
// result, so changing one makes existing cipher texts unreadable.
void DeriveKey(std::string_view passPhrase, std::span<const std::uint8_t> salt, Key& key) {
    if (salt.size() < kMinSaltBytes) {
        throw StringCipherError(Kind::Cryptographic, "the salt must be at least 8 bytes long");
    }
    const std::string password = ToValidUtf8(passPhrase);
    Kdf kdf(EVP_KDF_fetch(nullptr, "PBKDF2", nullptr));
    if (!kdf)
        Fail(Kind::Cryptographic, "PBKDF2 is not available");
    KdfContext context(EVP_KDF_CTX_new(kdf.get()));
    if (!context)
        Fail(Kind::Cryptographic, "could not set up the key derivation");
    unsigned iterations = kIterations;
    // A writable array, because the parameter constructor takes a char*; the length 0 passed with
    // it tells OpenSSL to measure the string itself.
    char digest[] = "SHA1";
    // These entries only point at password, salt, iterations and digest, so all four must stay
    // alive until EVP_KDF_derive returns.
    const OSSL_PARAM params[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD,
                                          const_cast<char*>(password.data()), password.size()),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT,
                                          const_cast<std::uint8_t*>(salt.data()), salt.size()),
        OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
        OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
        OSSL_PARAM_construct_end(),
    };
    if (EVP_KDF_derive(context.get(), key.bytes.data(), key.bytes.size(), params) <= 0) {
        Fail(Kind::Cryptographic, "the key derivation failed");
    }
}

// Runs AES-256-CBC with PKCS#7 padding over input in one direction.
std::string Transform(bool encrypt, std::span<const unsigned char> input,
                      const StringCipherUtil::Bytes& initVector, std::string_view passPhrase,
                      std::span<const std::uint8_t> salt) {
    // OpenSSL gets the vector as a bare pointer, so its length has to be checked before the set-up
    // reads 16 bytes from it.
    if (initVector.size() != kBlockBytes) {
        throw StringCipherError(Kind::Cryptographic,
                                "the initialisation vector must be 16 bytes long");
    }
    Key key;
    DeriveKey(passPhrase, salt, key);
    Cipher cipher(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    CipherContext context(EVP_CIPHER_CTX_new());
    if (!cipher || !context ||
        EVP_CipherInit_ex2(context.get(), cipher.get(), key.bytes.data(), initVector.data(),
                           encrypt ? 1 : 0, nullptr) != 1) {
        Fail(Kind::Cryptographic, "could not set up AES-256-CBC");
    }
    // Room for a whole block of padding on top of the input.
    std::string output(input.size() + kBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int finished = 0;
    // Update writes the blocks it can complete and Final the rest: 20 bytes encrypt to 16 and 16
    // more. When decrypting, Final checks and strips the padding, which is why a wrong key usually
    // shows only there.
    if (EVP_CipherUpdate(context.get(), out, &written, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &finished) != 1) {
        Fail(Kind::Cryptographic, encrypt ? "encryption failed"
                                          : "the cipher text does not decrypt: its length or "
                                            "padding is wrong for this pass phrase, salt and "
                                            "initialisation vector");
    }
    // The buffer was sized for the worst case. Decrypting the 32 bytes made from a 20-byte text
    // starts with 48 and is cut to 20.
    output.resize(static_cast<size_t>(written + finished));
    return output;
}

}  // namespace

StringCipherUtil& StringCipherUtil::Instance() {
    static StringCipherUtil instance;
    return instance;
}

const std::string& StringCipherUtil::DefaultPassPhrase() {
    return TheDefaults().passPhrase;
}
void StringCipherUtil::SetDefaultPassPhrase(std::string passPhrase) {
    TheDefaults().passPhrase = std::move(passPhrase);
}
const StringCipherUtil::Bytes& StringCipherUtil::DefaultInitVectorBytes() {
    return TheDefaults().initVector;
}
void StringCipherUtil::SetDefaultInitVectorBytes(Bytes initVector) {
    TheDefaults().initVector = std::move(initVector);
}
const StringCipherUtil::Bytes& StringCipherUtil::DefaultSalt() {
    return TheDefaults().salt;
}
void StringCipherUtil::SetDefaultSalt(Bytes salt) {
    TheDefaults().salt = std::move(salt);
}

StringCipherUtil::StringCipherUtil() : InitVectorBytes(DefaultInitVectorBytes()) {}

std::optional<std::string> StringCipherUtil::Encrypt(
    std::optional<std::string_view> plainText, std::optional<std::string_view> passPhrase,
    std::optional<std::span<const std::uint8_t>> salt) const {
    // No text gives no result, but an empty text is encrypted: its 16 bytes of padding become 47
    // characters of hex.
    if (!plainText)
        return std::nullopt;
    const std::string plain = ToValidUtf8(*plainText);
    // value_or yields views into the shared defaults, not copies, so the defaults must not be
    // replaced while this call runs.
    const std::string cipherBytes = Transform(
        true, {reinterpret_cast<const unsigned char*>(plain.data()), plain.size()}, InitVectorBytes,
        passPhrase.value_or(DefaultPassPhrase()), salt.value_or(DefaultSalt()));
    return ToHexPairs(
        {reinterpret_cast<const std::uint8_t*>(cipherBytes.data()), cipherBytes.size()});
}

std::optional<std::string> StringCipherUtil::Decrypt(
    std::optional<std::string_view> cipherText, std::optional<std::string_view> passPhrase,
    std::optional<std::span<const std::uint8_t>> salt) const {
    // Encrypt never produces an empty text, so an empty one counts as no value rather than as an
    // error.
    if (!cipherText || cipherText->empty())
        return std::nullopt;
    // Malformed hex throws Format here, before any key is derived; a wrong length or bad padding
    // throws Cryptographic from Transform.
    const Bytes cipherBytes = FromHexPairs(*cipherText);
    const std::string plain =
        Transform(false, cipherBytes, InitVectorBytes, passPhrase.value_or(DefaultPassPhrase()),
                  salt.value_or(DefaultSalt()));
    return ToValidUtf8(plain);
}

}  // namespace Zelqor::Save
