/*
 * Checks that the string cipher turns text into dash-separated upper-case hex in a repeatable way,
 * reads it back, and reports bad input with the right kind of error. Tests with fixed expected
 * bytes either build a cipher with TestCipher and pass the pass phrase and salt on each call, or
 * use the shared instance after checking the build settings. The default settings are static state
 * shared by the whole process, so the one test that changes them puts each back before the next
 * check that relies on it.
 */
#include "save/string_cipher_util.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "zelqor/build_settings.h"

namespace {

using Zelqor::Save::StringCipherError;
using Zelqor::Save::StringCipherUtil;
using Bytes = StringCipherUtil::Bytes;

// Takes each character as one byte and adds no terminating zero, so the 8 characters of kSalt
// become exactly 8 bytes.
Bytes Ascii(std::string_view text) {
    return {text.begin(), text.end()};
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Settings of the test vectors only, apart from the game's build settings.
constexpr std::string_view kPassPhrase = "TestPassPhrase01";
// Eight bytes; one fewer is refused, as the short-salt test further down shows.
constexpr std::string_view kSalt = "s@lt-1!?";
// Sixteen bytes, the size of one AES block. Encrypt throws for other sizes such as 15, 17 or 32.
constexpr std::string_view kInitVector = "Vector0123456789";

struct Vector {
    std::string_view plain;
    // Two upper-case hex digits per byte with a dash between bytes, the exact form that Encrypt
    // must produce.
    std::string_view cipher;
};

// Computed apart from this code: the key with Python's
// hashlib.pbkdf2_hmac("sha1", pass, salt, 1000, 32), the cipher bytes with
// `openssl enc -aes-256-cbc -K <key> -iv <vector> -nosalt`.
// Key under the test settings: D0B1A27EADD0F71C3D2ABF9F904B1D6F26C25B734D7330E862906A3FCADE2C10.
constexpr Vector kTestVectors[] = {
    {"", "F8-23-4F-A3-AC-B6-37-0D-30-63-D9-09-59-C3-3B-DB"},
    {"Game_1_0_Coins", "66-B2-F8-FB-BA-55-D0-04-91-99-AE-C0-BB-0C-14-11"},
    {"ABCDEFGHIJKLMNOP",
     "F5-8B-F9-71-2C-08-31-7F-17-16-F8-2C-58-A5-B7-9D-13-1C-1D-B2-1A-68-14-5F-5E-63-84-F6-E2-DE-"
     "69-E4"},
    {"Zürich 東京 🚌",
     "15-C6-E6-D7-3B-72-7E-CF-A5-AF-E5-8A-EC-3A-9E-04-27-5D-72-74-09-05-43-4E-62-B2-8A-DD-30-D1-"
     "FC-2A"},
    {"-1", "9C-0B-96-08-CB-60-77-F5-7C-21-FD-27-55-DF-09-D4"},
};

// The same computation under the repository's build settings (pass phrase gaWFowTf66VHUupJ,
// salt ~MT3ky/V, vector L1P0BzCoW9D2NSgo); saves made by the game depend on these staying put.
constexpr Vector kBuiltInVectors[] = {
    {"Game_1_0_Coins", "C9-83-D3-A4-2C-A6-AF-DF-BB-42-A4-C5-16-A2-04-E2"},
    {"-1", "F6-F1-57-A5-58-9C-4C-8B-BA-1B-8B-0E-2B-E5-03-AC"},
};

// Sets only the vector, which is held by the instance. The pass phrase and salt are arguments of
// each call, so a test that leaves them out gets the defaults and not the test settings.
StringCipherUtil TestCipher() {
    StringCipherUtil cipher;
    cipher.InitVectorBytes = Ascii(kInitVector);
    return cipher;
}

TEST(StringCipherUtil, MatchesIndependentlyComputedVectors) {
    const StringCipherUtil cipher = TestCipher();
    const Bytes salt = Ascii(kSalt);
    for (const auto& v : kTestVectors) {
        SCOPED_TRACE(std::string(v.plain));
        EXPECT_EQ(cipher.Encrypt(v.plain, kPassPhrase, salt), v.cipher);
        EXPECT_EQ(cipher.Decrypt(v.cipher, kPassPhrase, salt), v.plain);
        // Encrypt writes upper-case digits only, but Decrypt must accept lower-case ones as well.
        EXPECT_EQ(cipher.Decrypt(Lower(std::string(v.cipher)), kPassPhrase, salt), v.plain);
    }
}

TEST(StringCipherUtil, BuiltInSettingsMatchTheirVectors) {
    // The expected bytes hold only for these three settings together; a change in one of them
    // changes the cipher text, so a build with other values cannot be compared.
    if (std::string_view(BuildSettings::kCipherPassPhrase) != "gaQMctDh23XEThxG" ||
        std::string_view(BuildSettings::kCipherSalt) != "~MT3ky/V" ||
        std::string_view(BuildSettings::kCipherInitVector) != "L1P0BzCoW9D2NSgo") {
        // GTEST_SKIP returns from the test body, so the loop below does not run.
        GTEST_SKIP() << "built with other cipher settings";
    }
    for (const auto& v : kBuiltInVectors) {
        EXPECT_EQ(StringCipherUtil::Instance().Encrypt(v.plain), v.cipher);
        EXPECT_EQ(StringCipherUtil::Instance().Decrypt(v.cipher), v.plain);
    }
}

// Padding adds 1 to 16 bytes, so n bytes of UTF-8 fill n / 16 + 1 blocks. Each cipher byte takes
// two digits and a dash, less the dash after the last: 15 bytes give 16 * 3 - 1 = 47 characters,
// 16 bytes give 32 * 3 - 1 = 95, and 32 bytes give 48 * 3 - 1 = 143.
TEST(StringCipherUtil, CipherTextLengthFollowsThePaddedBlocks) {
    struct Case {
        std::string plain;
        size_t length;
    };
    // The non-ASCII cases show that bytes count and not characters: five three-byte characters are
    // 15 bytes and fit one block, and a single "a" more fills it and forces a second block of
    // padding.
    const Case cases[] = {
        {"", 47},
        {std::string(15, 'a'), 47},
        {std::string(16, 'a'), 95},
        {std::string(31, 'a'), 95},
        {std::string(32, 'a'), 143},
        {"ü", 47},                              // 2 bytes
        {"東京東京東", 47},                     // 15 bytes
        {"東京東京東" + std::string("a"), 95},  // 16 bytes
        {"🚌🚌🚌🚌", 95},                           // 16 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        const auto text = StringCipherUtil::Instance().Encrypt(c.plain);
        // Encrypt returns an optional, so it must hold a value before the dereferences below.
        ASSERT_TRUE(text);
        EXPECT_EQ(text->size(), c.length);
        EXPECT_EQ(text->find_first_not_of("0123456789ABCDEF-"), std::string::npos);
        // A dash stands after each pair of digits, at index 2, 5, 8 and so on, up to 44 in a text
        // of 47 characters.
        for (size_t i = 2; i < text->size(); i += 3)
            EXPECT_EQ((*text)[i], '-');
    }
}

// Absent input gives an absent result. Empty plain text is still real input and becomes one block
// of padding, while empty cipher text holds no block at all and gives no value, not an empty
// string.
TEST(StringCipherUtil, AbsentAndEmptyInput) {
    const auto& cipher = StringCipherUtil::Instance();
    EXPECT_FALSE(cipher.Encrypt(std::nullopt));
    EXPECT_FALSE(cipher.Decrypt(std::nullopt));
    EXPECT_FALSE(cipher.Decrypt(""));
    const auto empty = cipher.Encrypt("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(cipher.Decrypt(*empty), "");
}

TEST(StringCipherUtil, RoundTripsAnyText) {
    const auto& cipher = StringCipherUtil::Instance();
    // The last text passes its length, 3 + 1 + 6 = 10, because a string built from the literal
    // alone would end at the zero byte.
    const std::string texts[] = {
        "a",
        "Zürich",
        "東京駅",
        "🚌 bus 🚏",
        std::string(1000, 'x') + "ß",
        "line\nbreak\ttab",
        std::string("nul\0inside", 10),
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(cipher.Decrypt(cipher.Encrypt(text)), text);
        // Equal results on repeated calls rule out a random salt or vector, so cipher texts can be
        // compared or used for lookup.
        EXPECT_EQ(cipher.Encrypt(text), cipher.Encrypt(text));
    }
}

TEST(StringCipherUtil, SameTextGivesSameCipherTextInAnotherProcess) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    // The child encrypts and sends its text through the pipe; the parent then encrypts the same
    // text itself and compares.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        const std::string text = *StringCipherUtil::Instance().Encrypt("Game_1_0_ActiveLevelNum");
        const bool ok =
            write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        // _exit leaves at once, so the child neither runs the remaining tests nor flushes stdio
        // buffers copied from the parent.
        _exit(ok ? 0 : 1);
    }
    // The parent has to close its own write end, or read would never report end of file and the
    // loop below would hang.
    close(fds[1]);
    std::string fromChild;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        fromChild.append(buffer, n);
    close(fds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained, so the child cannot be stuck on a full pipe while
    // the parent waits for it.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(fromChild, StringCipherUtil::Instance().Encrypt("Game_1_0_ActiveLevelNum"));
}

TEST(StringCipherUtil, MalformedCipherTextIsAFormatError) {
    const std::string good = *StringCipherUtil::Instance().Encrypt("x");
    // substr(3) drops the first digit pair and its dash, so the cases that put something in front
    // of it damage only the first group. The others add a stray dash or hold no valid pair.
    const std::string cases[] = {
        good + "-",
        good.substr(0, 2) + "--" + good.substr(3),
        "-" + good,
        "-",
        "0G-" + good.substr(3),
        "1FF-" + good.substr(3),
        " 0A-" + good.substr(3),
        "0x0A-" + good.substr(3),
        "zz",
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        try {
            StringCipherUtil::Instance().Decrypt(text);
            // Reached only when Decrypt returns normally. An exception of another type passes the
            // handler below, and GoogleTest reports it as a failure.
            ADD_FAILURE() << "no error";
        } catch (const StringCipherError& error) {
            EXPECT_EQ(error.GetKind(), StringCipherError::Kind::Format) << error.what();
        }
    }
}

TEST(StringCipherUtil, BadLengthOrPaddingIsACryptographicError) {
    const StringCipherUtil cipher = TestCipher();
    const Bytes salt = Ascii(kSalt);
    std::string changed(kTestVectors[1].cipher);
    // Picks a digit that differs from the present one, so the text stays valid hex and the error
    // can only come from decryption.
    changed[changed.size() - 1] = changed.back() == '0' ? '1' : '0';
    // Fifteen bytes and one byte are not multiples of the 16-byte block. The changed text has the
    // right length, but altering one cipher byte scrambles its only block, padding included. With
    // fixed settings the outcome is the same on every run.
    const std::string cases[] = {
        std::string(kTestVectors[1].cipher.substr(3)),  // 15 bytes
        "00",                                           // 1 byte
        changed,                                        // last byte changed: padding breaks
    };
    for (const auto& text : cases) {
        SCOPED_TRACE(text);
        try {
            cipher.Decrypt(text, kPassPhrase, salt);
            ADD_FAILURE() << "no error";
        } catch (const StringCipherError& error) {
            EXPECT_EQ(error.GetKind(), StringCipherError::Kind::Cryptographic) << error.what();
        }
    }
}

TEST(StringCipherUtil, OtherPassPhraseOrSaltReadsOnlyWithTheSame) {
    const auto& cipher = StringCipherUtil::Instance();
    const Bytes otherSalt = Ascii("12345678");
    const auto builtIn = cipher.Encrypt("Game_1_0_Coins");
    const auto withPhrase = cipher.Encrypt("Game_1_0_Coins", "AnotherPhrase123");
    // A nullopt pass phrase means the default one, so only the salt differs from the first call.
    const auto withSalt = cipher.Encrypt("Game_1_0_Coins", std::nullopt, otherSalt);
    EXPECT_NE(withPhrase, builtIn);
    EXPECT_NE(withSalt, builtIn);
    EXPECT_NE(withSalt, withPhrase);
    EXPECT_EQ(cipher.Decrypt(withPhrase, "AnotherPhrase123"), "Game_1_0_Coins");
    EXPECT_EQ(cipher.Decrypt(withSalt, std::nullopt, otherSalt), "Game_1_0_Coins");
    // Read under other settings it either fails its padding check or is meaningless.
    for (const auto& text : {*withPhrase, *withSalt}) {
        // A wrong key yields bytes that look random, and about once in 256 times the last is 01,
        // which passes as padding. Both outcomes are therefore accepted, and only the right text
        // counts as a failure.
        try {
            EXPECT_NE(cipher.Decrypt(text), "Game_1_0_Coins");
        } catch (const StringCipherError& error) {
            EXPECT_EQ(error.GetKind(), StringCipherError::Kind::Cryptographic);
        }
    }
}

TEST(StringCipherUtil, RefusesShortSaltAndWrongVector) {
    const Bytes shortSalt = Ascii("1234567");
    EXPECT_THROW(StringCipherUtil::Instance().Encrypt("x", std::nullopt, shortSalt),
                 StringCipherError);
    StringCipherUtil cipher;
    // Size 32 is here to show that a whole number of blocks is not enough; the vector must be
    // exactly one block.
    for (size_t size : {0u, 15u, 17u, 32u}) {
        cipher.InitVectorBytes = Bytes(size, 'v');
        EXPECT_THROW(cipher.Encrypt("x"), StringCipherError) << size;
    }
}

TEST(StringCipherUtil, DefaultsAreReadWhenTheDocumentedRulesSay) {
    const std::string phrase = StringCipherUtil::DefaultPassPhrase();
    const Bytes vector = StringCipherUtil::DefaultInitVectorBytes();
    const Bytes salt = StringCipherUtil::DefaultSalt();
    // This call also makes sure that the shared instance exists, with the original vector, before
    // the default vector is changed below.
    const std::string before = *StringCipherUtil::Instance().Encrypt("k");

    // The pass phrase and salt are read on every call.
    StringCipherUtil::SetDefaultPassPhrase("OtherPhrase12345");
    EXPECT_EQ(StringCipherUtil::Instance().Encrypt("k"),
              StringCipherUtil::Instance().Encrypt("k", "OtherPhrase12345", salt));
    // Restored before the salt changes, so that the salt alone accounts for the next difference.
    StringCipherUtil::SetDefaultPassPhrase(phrase);
    StringCipherUtil::SetDefaultSalt(Ascii("abcdefgh"));
    EXPECT_NE(StringCipherUtil::Instance().Encrypt("k"), before);
    StringCipherUtil::SetDefaultSalt(salt);

    // The vector only when an instance is made.
    StringCipherUtil::SetDefaultInitVectorBytes(Ascii(kInitVector));
    // The shared instance keeps the vector it was made with, while the new instance on the next
    // line takes the changed default.
    EXPECT_EQ(StringCipherUtil::Instance().Encrypt("k"), before);
    EXPECT_NE(StringCipherUtil().Encrypt("k"), before);
    StringCipherUtil::SetDefaultInitVectorBytes(vector);
    EXPECT_EQ(StringCipherUtil().Encrypt("k"), before);
}

}  // namespace
