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
#include "tests/platform/prefs/scoped_memory_prefs.h"

namespace {

using Engine::Ads::AdFormat;

class WindowedResume : public Zelqor::Testing::AdManagerTest {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display)
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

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
};

TEST_F(WindowedResume, TheAppOpenAdIsPresentedOnceAndDismissedAfterAReturn) {
    ScopedMemoryPrefs prefs;
    Install();
    std::atomic<int> backgrounds{0};
    std::atomic<int> foregrounds{0};
    const auto subscription =
        Engine::Ads::AppStateNotice::Subscribe([&](const Engine::Ads::AppState& state) {
            ++(state == Engine::Ads::AppState::Background ? backgrounds : foregrounds);
        });
    world.Scenes().Register("Ads", [](Engine::World& w) { Place(w); });
    Engine::Runtime::WindowOptions options;
    options.useUserPreferences = false;
    Engine::Runtime::WindowedSession session(world, options);
    if (!session.Open()) {
        const char* ci = std::getenv("CI");
        ASSERT_FALSE(ci && std::string(ci) == "true") << "CI must be able to open a window";
        GTEST_SKIP() << "no window can be opened here";
    }
    Frames(session, 20);
    ASSERT_TRUE(log.Contains("AppOpenAd loaded.Please background the app and return."));

    Send(SDL_APP_WILLENTERBACKGROUND);
    Frames(session, 2);
    Send(SDL_APP_DIDENTERFOREGROUND);
    Frames(session, 3);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(foregrounds, 1);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 1u);
    EXPECT_EQ(log.Count("AppOpenAd presented."), 1);

    network->CloseAd();
    Frames(session, 3);
    EXPECT_EQ(log.Count("AppOpenAd dismissed."), 1);
    Engine::Ads::AppStateNotice::Unsubscribe(subscription);
}

}  // namespace
