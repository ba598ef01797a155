/*
 * Checks that ill-formed UTF-8 is replaced by U+FFFD while well-formed text passes unchanged, and
 * that the string cipher applies the same replacement before it encrypts.
 */
#include "save/utf8_text.h"

#include <gtest/gtest.h>

#include "save/string_cipher_util.h"

namespace {

using Zelqor::Save::ToValidUtf8;

constexpr const char* R = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8Text, IllFormedSequencesBecomeOneReplacementEach) {
    struct Case {
        std::string in;
        std::string out;
    };
    // A cut sequence counts as one unit as far as its bytes fit together, so F0 9F 9A gives one
    // replacement. In ED A0 80 the A0 may not follow ED, so each byte stands alone and gives
    // three.
    const Case cases[] = {
        {"plain ascii", "plain ascii"},
        {"Zürich 東京 🚌", "Zürich 東京 🚌"},
        {"\xC3", R},  // cut two-byte sequence
        {"a\xE6\x9D"
         "b",
         std::string("a") + R + "b"},  // cut three-byte sequence
        {"\xF0\x9F\x9A"
         "A",
         std::string(R) + "A"},                            // cut four-byte sequence
        {"\x80\xBF", std::string(R) + R},                  // stray continuation bytes
        {"\xC0\xAF", std::string(R) + R},                  // overlong "/"
        {"\xED\xA0\x80", std::string(R) + R + R},          // a surrogate
        {"\xF4\x90\x80\x80", std::string(R) + R + R + R},  // above U+10FFFF
        {"\xFF", R},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToValidUtf8(c.in), c.out) << c.in;
    }
}

TEST(Utf8Text, CipherEncryptsIllFormedTextAsItsReplacement) {
    const auto& cipher = Zelqor::Save::StringCipherUtil::Instance();
    EXPECT_EQ(cipher.Encrypt("a\xFF"), cipher.Encrypt(std::string("a") + R));
    EXPECT_EQ(cipher.Decrypt(cipher.Encrypt("a\xFF")), std::string("a") + R);
}

}  // namespace
