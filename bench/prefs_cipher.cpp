// The cost of the encrypted preference layer next to what it is made of: one key derivation
// (the bulk of every cipher call), one cipher call, an encrypted read (three derivations: key,
// default, decrypt), an encrypted write (two) and a plain read of the platform store.
#include <benchmark/benchmark.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <array>

#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "save/prefs_util.h"
#include "save/string_cipher_util.h"

namespace {

using Zelqor::Save::PrefsUtil;
using Zelqor::Save::StringCipherUtil;

// The derivation the cipher runs, called directly: PBKDF2-HMAC-SHA1, 1000 iterations, 32 bytes.
void BM_KeyDerivation(benchmark::State& state) {
    std::string password = StringCipherUtil::DefaultPassPhrase();
    StringCipherUtil::Bytes salt = StringCipherUtil::DefaultSalt();
    unsigned iterations = 1000;
    char digest[] = "SHA1";
    std::array<unsigned char, 32> key{};
    for (auto _ : state) {
        EVP_KDF* kdf = EVP_KDF_fetch(nullptr, "PBKDF2", nullptr);
        EVP_KDF_CTX* context = EVP_KDF_CTX_new(kdf);
        const OSSL_PARAM params[] = {
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, password.data(),
                                              password.size()),
            OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, salt.data(), salt.size()),
            OSSL_PARAM_construct_uint(OSSL_KDF_PARAM_ITER, &iterations),
            OSSL_PARAM_construct_utf8_string(OSSL_KDF_PARAM_DIGEST, digest, 0),
            OSSL_PARAM_construct_end(),
        };
        if (EVP_KDF_derive(context, key.data(), key.size(), params) <= 0) {
            state.SkipWithError("derivation failed");
        }
        EVP_KDF_CTX_free(context);
        EVP_KDF_free(kdf);
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_KeyDerivation);

void BM_CipherEncrypt(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(StringCipherUtil::Instance().Encrypt("Game_1_0_Coins"));
    }
}
BENCHMARK(BM_CipherEncrypt);

void BM_EncryptedRead(benchmark::State& state) {
    auto previous = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
    PrefsUtil::SetCoins(1400);
    for (auto _ : state)
        benchmark::DoNotOptimize(PrefsUtil::Coins());
    Engine::Prefs::Use(previous);
}
BENCHMARK(BM_EncryptedRead);

void BM_EncryptedWrite(benchmark::State& state) {
    auto previous = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
    int coins = 0;
    for (auto _ : state)
        PrefsUtil::SetCoins(++coins);
    Engine::Prefs::Use(previous);
}
BENCHMARK(BM_EncryptedWrite);

void BM_PlainRead(benchmark::State& state) {
    auto previous = Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
    Engine::Prefs::SetInt("Coins", 1400);
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Prefs::GetInt("Coins"));
    Engine::Prefs::Use(previous);
}
BENCHMARK(BM_PlainRead);

}  // namespace

BENCHMARK_MAIN();
