// Opening the window leaves the process's environment as the player gave it, whatever the
// window's start changes for itself on the way.
#include "runtime/window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/platform/core/child_process.h"

namespace {

constexpr const char* kNoWindow = "no window";
constexpr const char* kUnset = "(unset)";

// In a child, since a window's start loads the GL driver into the process: what the compose
// table variable reads after a window was opened with it set to given (or unset for null).
std::optional<std::string> ComposeTableAfterOpening(const char* given) {
    return ZelqorTest::AnswerFromChild([given]() -> std::string {
        if (!std::getenv("DISPLAY"))
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (given)
            setenv("XCOMPOSEFILE", given, 1);
        else
            unsetenv("XCOMPOSEFILE");
        std::string error;
        auto window = Engine::Runtime::Window::Open(Engine::Runtime::WindowOptions{}, error);
        if (!window)
            return kNoWindow;
        const char* now = std::getenv("XCOMPOSEFILE");
        return now ? now : kUnset;
    });
}

TEST(WindowOpen, LeavesThePlayersComposeTableAsItWas) {
    struct Case {
        const char* given;
        const char* expected;
    };
    for (const Case& c :
         {Case{nullptr, kUnset}, Case{"/home/player/.XCompose", "/home/player/.XCompose"}}) {
        const std::optional<std::string> after = ComposeTableAfterOpening(c.given);
        ASSERT_TRUE(after.has_value());
        if (*after == kNoWindow)
            GTEST_SKIP() << "no display: neither X, Xvfb nor offscreen GL is available";
        EXPECT_EQ(*after, c.expected);
    }
}

}  // namespace
