/*
 * Logs messages that contain line breaks and checks that each becomes one entry with a single line
 * of text. Breaks in a row become one "; ", and a break at the end is dropped.
 */
#include "platform/core/log.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Log, EveryEntryIsOneLine) {
    struct Case {
        const char* written;
        const char* logged;
    };
    const Case cases[] = {
        {"one line", "one line"},
        {"integrity check: *** in database main ***\nPage 8: btreeInitPage() returns error code 11",
         "integrity check: *** in database main ***; Page 8: btreeInitPage() returns error code "
         "11"},
        {"a\r\nb\rc\n\nd", "a; b; c; d"},
        {"ends with a break\n", "ends with a break"},
    };
    for (const Case& c : cases) {
        // A capture per case lets the size check count this entry alone.
        LogCapture log;
        Log::Error(c.written);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].text, c.logged);
    }
}

}  // namespace
}  // namespace Engine
