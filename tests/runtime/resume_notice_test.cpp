// The windowed game moving to the background and back through the session's own event handling:
// the ads SDK hears each change once, so the app-open ad is shown once and closes as it should.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>

#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/app_state_notice.h"
#include "runtime/session.h"
#include "tests/ads/ad_manager_fixture.h"
#include "tests/platform/core/child_process.h"
#include "tests/platform/prefs/scoped_memory_prefs.h"

namespace {

using Engine::Ads::AdFormat;
using Engine::Ads::AppState;

constexpr const char* kNoWindow = "no window";

class WindowedResume : public Zelqor::Testing::AdManagerTest {
  protected:
    // What a phone's system sends when the game is sent away and brought back.
    static void Send(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        SDL_PushEvent(&event);
    }

    void Frames(Engine::Runtime::WindowedSession& session, int count) {
        for (int i = 0; i < count; ++i) {
            session.Frame(0.1);
            network->Settle();
        }
    }

    // Runs frames until done() holds, for at most ten seconds of real time; tells whether it did.
    template <class Done>
    bool FramesUntil(Engine::Runtime::WindowedSession& session, Done done) {
        const Uint64 giveUp = SDL_GetTicks64() + 10000;
        while (!done()) {
            if (SDL_GetTicks64() > giveUp)
                return false;
            Frames(session, 1);
        }
        return true;
    }

    // Sends the game away and back once the app-open ad has loaded, closes the ad, and tells
    // what was heard and shown.
    std::string PauseAndResume() {
        // Off any shared screen: a window on one that another test's window takes the focus
        // from pauses the game, and the ad would never load nor the game come back.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ScopedMemoryPrefs prefs;
        Install();
        std::atomic<int> backgrounds{0};
        std::atomic<int> foregrounds{0};
        const auto subscription =
            Engine::Ads::AppStateNotice::Subscribe([&](const AppState& state) {
                ++(state == AppState::Background ? backgrounds : foregrounds);
            });
        world.Scenes().Register("Ads", [](Engine::World& w) { Place(w); });
        Engine::Runtime::WindowOptions options;
        options.useUserPreferences = false;
        Engine::Runtime::WindowedSession session(world, options);
        if (!session.Open())
            return kNoWindow;
        // The ad loads in real time: on a loaded machine that can take many frames.
        const bool loaded = FramesUntil(session, [&] {
            return log.Contains("AppOpenAd loaded.Please background the app and return.");
        });

        Send(SDL_APP_WILLENTERBACKGROUND);
        FramesUntil(session, [&] { return backgrounds > 0; });
        Send(SDL_APP_DIDENTERFOREGROUND);
        FramesUntil(session,
                    [&] { return foregrounds > 0 && log.Contains("AppOpenAd presented."); });
        Frames(session, 3);
        const size_t shown = network->ShowCount(AdFormat::AppOpen);
        const int presented = log.Count("AppOpenAd presented.");
        network->CloseAd();
        FramesUntil(session, [&] { return log.Contains("AppOpenAd dismissed."); });
        Frames(session, 3);
        Engine::Ads::AppStateNotice::Unsubscribe(subscription);
        return std::string(loaded ? "loaded" : "not loaded") + ", " + std::to_string(backgrounds) +
               " background, " + std::to_string(foregrounds) + " foreground, shown " +
               std::to_string(shown) + ", presented " + std::to_string(presented) + ", dismissed " +
               std::to_string(log.Count("AppOpenAd dismissed."));
    }
};

TEST_F(WindowedResume, TheAppOpenAdIsPresentedOnceAndDismissedAfterAReturn) {
    // In a child process: the GL driver and the desktop bus keep memory to the end of a
    // process, which the leak checker would count against the test.
    const auto answer = ZelqorTest::AnswerFromChild([this] { return PauseAndResume(); });
    ASSERT_TRUE(answer) << "the windowed run failed";
    const std::string& seen = *answer;
    if (seen == kNoWindow) {
        const char* ci = std::getenv("CI");
        ASSERT_FALSE(ci && std::string(ci) == "true") << "CI must be able to open a window";
        GTEST_SKIP() << "no window can be opened here";
    }
    EXPECT_EQ(seen, "loaded, 1 background, 1 foreground, shown 1, presented 1, dismissed 1");
}

}  // namespace
