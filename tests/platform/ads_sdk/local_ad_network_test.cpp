/*
 * Drives the local ad network through the public ad classes and checks what comes back: load
 * delays, failures, rewards, banners, app state notices and the hold on game time. The usual path
 * is to install a network, create an ad, load it, run frames until the one-second delay is over,
 * show the ad and end it through the network. Events come from a worker thread unless that is
 * switched off, so handlers write to atomics or under a mutex, and Step() waits for the worker
 * before a test reads the result.
 */
#include "platform/ads_sdk/local/local_ad_network.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/ads_sdk/app_state_notice.h"
#include "platform/ads_sdk/banner.h"
#include "platform/ads_sdk/interstitial.h"
#include "platform/ads_sdk/rewarded_interstitial.h"
#include "platform/ads_sdk/rewarded_video.h"
#include "tests/platform/ads_sdk/local_network_fixture.h"

using namespace Engine::Ads;

namespace {

// Records the events of a rewarded ad in order; handlers run on the worker thread.
struct RewardedRecorder {
    // The handlers keep a pointer to this recorder, so it has to stay alive for as long as the ad
    // can still raise events.
    explicit RewardedRecorder(RewardedVideo& ad) {
        ad.Loaded.Subscribe([this] { Add("loaded"); });
        ad.FailedToLoad.Subscribe([this](const AdError& e) { Add("failedToLoad:" + e.message); });
        ad.Opening.Subscribe([this] { Add("opening"); });
        ad.UserEarnedReward.Subscribe([this](const Reward&) { Add("reward"); });
        ad.FailedToShow.Subscribe([this](const AdError&) { Add("failedToShow"); });
        ad.Closed.Subscribe([this] { Add("closed"); });
    }
    void Add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
    }
    // Returns a copy made under the lock, so the caller compares a list that the worker can no
    // longer change.
    std::vector<std::string> Events() {
        std::lock_guard lock(mutex);
        return events;
    }
    std::mutex mutex;
    std::vector<std::string> events;
};

using Fixture = Zelqor::Testing::LocalNetworkTest;

}  // namespace

class LocalAdNetworkThreads : public Fixture {};

TEST_F(LocalAdNetworkThreads, LoadsAfterTheirDelayOfRealTimeEvenAtTimeScaleZero) {
    Install();
    world.Time().timeScale = 0;
    auto ad = Interstitial::Create("inter");
    ad->Load(AdRequest{});
    // Nine frames of 0.1 s stop just short of the one-second delay; the single frame further down
    // completes it, although the time scale is zero throughout.
    Run(0.9f);
    EXPECT_FALSE(ad->IsLoaded());
    EXPECT_EQ(network->PendingLoadCount(AdFormat::Interstitial), 1u);
    Run(0.1f);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(network->PendingLoadCount(AdFormat::Interstitial), 0u);
}

TEST_F(LocalAdNetworkThreads, EachFailureModeReportsAsARealNetworkWould) {
    struct Case {
        const char* name;
        LoadFailure failure;
        // The share of loads that get an ad: at 0 the load is answered with "No fill.", at 1 it is
        // filled.
        double fillRate;
        std::vector<std::string> expected;
        size_t pending;
    };
    const std::vector<Case> cases = {
        {"none", LoadFailure::None, 1.0, {"loaded", "opening"}, 0},
        {"no fill", LoadFailure::None, 0.0, {"failedToLoad:No fill.", "failedToShow"}, 0},
        {"load error",
         LoadFailure::LoadError,
         1.0,
         {"failedToLoad:Internal error (local test network).", "failedToShow"},
         0},
        {"never loads", LoadFailure::NeverLoads, 1.0, {"failedToShow"}, 1},
        {"show error", LoadFailure::ShowError, 1.0, {"loaded", "failedToShow"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = DefaultSettings();
        settings.For(AdFormat::Rewarded).failure = c.failure;
        settings.For(AdFormat::Rewarded).fillRate = c.fillRate;
        Install(settings);
        auto ad = RewardedVideo::Create("rewarded");
        RewardedRecorder recorder(*ad);
        ad->Load(AdRequest{});
        // Five seconds is far beyond the one-second delay, so a load still pending here is not
        // just late.
        Run(5.0f);
        // Show() without a loaded ad is answered with failedToShow, which is why the cases that
        // never got an ad list it too. In the show error case the same event follows a load that
        // succeeded.
        ad->Show();
        Step();
        EXPECT_EQ(recorder.Events(), c.expected);
        EXPECT_EQ(network->PendingLoadCount(AdFormat::Rewarded), c.pending);
        // Ends an ad that is still on screen and drains its events while recorder exists, before
        // the next round installs another network.
        network->CloseAd();
        Step();
    }
}

TEST_F(LocalAdNetworkThreads, ARewardedAdPaysOnceItsCountdownHasRunOut) {
    auto settings = DefaultSettings();
    settings.rewardCountdown = 5.0f;
    Install(settings);

    // Closed early: no reward.
    auto early = RewardedVideo::Create("rewarded");
    RewardedRecorder earlyEvents(*early);
    early->Load(AdRequest{});
    Run(1.0f);
    early->Show();
    Run(3.0f);
    ASSERT_TRUE(network->OnScreen());
    // Three of the five seconds have run, so about two are left; the bound of 1.5 allows for a few
    // frames of difference.
    EXPECT_GT(network->OnScreen()->rewardCountdown, 1.5f);
    network->CloseAd();
    Step();
    EXPECT_EQ(earlyEvents.Events(), (std::vector<std::string>{"loaded", "opening", "closed"}));

    // Waited out: the reward comes while the ad is still on screen, once.
    auto full = RewardedVideo::Create("rewarded");
    RewardedRecorder fullEvents(*full);
    full->Load(AdRequest{});
    Run(1.0f);
    full->Show();
    // Six seconds outlast the countdown of five, yet the ad stays up: running out earns the reward
    // but does not close the ad.
    Run(6.0f);
    ASSERT_TRUE(network->OnScreen());
    EXPECT_TRUE(network->OnScreen()->rewardEarned);
    // The reward has been paid by now, so watching to the end must add the closing and no second
    // reward.
    network->WatchToEnd();
    Step();
    EXPECT_EQ(fullEvents.Events(),
              (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
    // Both ads count as shown, the one closed early included.
    EXPECT_EQ(network->ShowCount(AdFormat::Rewarded), 2u);
}

TEST_F(LocalAdNetworkThreads, AnAdShowsOncePerLoadAndOneAtATime) {
    Install();
    auto first = Interstitial::Create("a");
    auto second = Interstitial::Create("b");
    std::atomic<int> closed{0};
    first->Closed.Subscribe([&] { ++closed; });
    first->Load(AdRequest{});
    second->Load(AdRequest{});
    Run(1.0f);
    first->Show();
    // The first call uses up the load, so this one finds nothing to show and the show count stays
    // at 1.
    first->Show();
    EXPECT_FALSE(first->IsLoaded());
    second->Show();  // refused: another ad is on screen
    Step();
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 1u);
    EXPECT_EQ(network->OnScreen()->unitId, "a");
    network->CloseAd();
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(network->OnScreen());
}

TEST_F(LocalAdNetworkThreads, ADestroyedAdHearsNothingMore) {
    Install();
    auto pending = Interstitial::Create("pending");
    pending->Load(AdRequest{});
    // Destroyed before its delay is over, so the load must not complete afterwards.
    pending->Destroy();
    auto shown = Interstitial::Create("shown");
    std::atomic<int> closed{0};
    shown->Closed.Subscribe([&] { ++closed; });
    shown->Load(AdRequest{});
    Run(1.0f);
    EXPECT_FALSE(pending->IsLoaded());
    shown->Show();
    // Destroyed while on screen. The network still has an ad to close, but the handler subscribed
    // above must stay silent.
    shown->Destroy();
    network->CloseAd();
    Step();
    EXPECT_EQ(closed, 0);
}

TEST_F(LocalAdNetworkThreads, EventsArriveOnTheWorkerThreadOrInlineWhenSwitchedOff) {
    for (bool worker : {true, false}) {
        auto settings = DefaultSettings();
        settings.eventsOnWorkerThread = worker;
        Install(settings);
        auto ad = Interstitial::Create("inter");
        std::thread::id raisedOn;
        std::mutex mutex;
        ad->Closed.Subscribe([&] {
            std::lock_guard lock(mutex);
            raisedOn = std::this_thread::get_id();
        });
        ad->Load(AdRequest{});
        Run(1.0f);
        ad->Show();
        network->CloseAd();
        Step();
        std::lock_guard lock(mutex);
        // One comparison covers both rounds: the ids differ when the worker raises the event and
        // match when it is raised inline on the test's thread.
        EXPECT_EQ(raisedOn != std::this_thread::get_id(), worker);
    }
}

TEST_F(LocalAdNetworkThreads, ARewardedInterstitialArrivesThroughItsCompletionAndPaysItsFunction) {
    Install();
    // Written by the completion on the worker thread and read by the test, so both sides take the
    // mutex.
    std::shared_ptr<RewardedInterstitial> loaded;
    std::mutex mutex;
    RewardedInterstitial::Load(
        "ri", AdRequest{},
        [&](std::shared_ptr<RewardedInterstitial> ad, std::optional<AdError> error) {
            std::lock_guard lock(mutex);
            EXPECT_FALSE(error);
            loaded = std::move(ad);
        });
    Run(1.0f);
    // The ad is copied out under the lock and the lock released before Show(), so no call into the
    // ad is made while holding a mutex that the completion also takes.
    std::shared_ptr<RewardedInterstitial> ad;
    {
        std::lock_guard lock(mutex);
        ad = loaded;
    }
    ASSERT_TRUE(ad);
    std::atomic<int> rewards{0};
    // The reward goes to the function passed here, not to a subscribed event as with a rewarded
    // video.
    ad->Show([&](const Reward&) { ++rewards; });
    network->WatchToEnd();
    Step();
    EXPECT_EQ(rewards, 1);
    ad->Show([&](const Reward&) { ++rewards; });  // used: shows nothing
    EXPECT_TRUE(log.Contains("ads: this rewarded interstitial is not loaded or was shown already"));
    EXPECT_EQ(network->ShowCount(AdFormat::RewardedInterstitial), 1u);
}

TEST_F(LocalAdNetworkThreads, BannersAreTrackedUntilDestroyed) {
    Install();
    auto banner = Banner::Create("banner", AdSize::Standard(), AdPosition::BottomLeft);
    // Shown before it is loaded: the banner counts as visible at once while loaded stays false
    // until the delay is over, so the two flags are independent.
    banner->Show();
    banner->Load(AdRequest{});
    ASSERT_EQ(network->Banners().size(), 1u);
    EXPECT_TRUE(network->Banners()[0].visible);
    EXPECT_FALSE(network->Banners()[0].loaded);
    Run(1.0f);
    EXPECT_TRUE(network->Banners()[0].loaded);
    EXPECT_EQ(network->Banners()[0].position, AdPosition::BottomLeft);
    banner->Hide();
    EXPECT_FALSE(network->Banners()[0].visible);
    // Hiding keeps the entry with visible off; destroying is what removes it from the list.
    banner->Destroy();
    EXPECT_TRUE(network->Banners().empty());
}

TEST_F(LocalAdNetworkThreads, TheAppStateNoticeReachesSubscribersInTheEventContext) {
    Install();
    std::mutex mutex;
    std::vector<AppState> heard;
    std::thread::id raisedOn;
    Subscription s = AppStateNotice::Subscribe([&](const AppState& state) {
        std::lock_guard lock(mutex);
        heard.push_back(state);
        raisedOn = std::this_thread::get_id();
    });
    AppStateNotice::Report(AppState::Background);
    AppStateNotice::Report(AppState::Foreground);
    // No frame is stepped in this test, so it waits for the worker itself. Both reports have to be
    // delivered before the subscription ends.
    network->Settle();
    AppStateNotice::Unsubscribe(s);
    // Reported with nobody subscribed; settling once more gives a stray delivery the chance to
    // appear as a third entry.
    AppStateNotice::Report(AppState::Background);
    network->Settle();
    std::lock_guard lock(mutex);
    EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    EXPECT_NE(raisedOn, std::this_thread::get_id());
}

TEST_F(LocalAdNetworkThreads, ShuttingDownDropsWhatIsStillPending) {
    Install();
    std::atomic<int> loaded{0};
    auto ad = RewardedVideo::Create("rewarded");
    ad->Loaded.Subscribe([&] { ++loaded; });
    ad->Load(AdRequest{});
    AdsSdk::Shutdown();
    // Steps the world for twice the load delay, so a load that had survived the shutdown would
    // have time to complete.
    world.StepSeconds(2.0f, 0.1f);
    EXPECT_EQ(loaded, 0);
    EXPECT_FALSE(ad->IsLoaded());
    // The ad object outlives the network. Loading through it now finds none installed, which is
    // logged and leaves the ad unloaded.
    ad->Load(AdRequest{});
    EXPECT_TRUE(
        log.Contains("ads: no ad network is installed (AdsSdk::Install); ads stay unloaded"));
}

// A full-screen ad covers the game as a panel does: game time stands still under it, also when
// a panel underneath sets the time scale back to 1, and runs again once the ad is gone.
TEST_F(LocalAdNetworkThreads, GameTimeStandsStillWhileAFullScreenAdIsOnScreen) {
    struct Case {
        const char* name;
        LoadFailure failure;
        bool watchToEnd;
    };
    const Case cases[] = {
        {"closed", LoadFailure::None, false},
        {"watched to the end", LoadFailure::None, true},
        {"failing to show", LoadFailure::ShowError, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = DefaultSettings();
        settings.For(AdFormat::Rewarded).failure = c.failure;
        Install(settings);
        auto ad = RewardedVideo::Create("rewarded");
        ad->Load(AdRequest{});
        Run(1.0f);
        ad->Show();
        Step();
        // Read one step after Show(), so game time added by that frame is not mistaken for time
        // running under the ad.
        const float before = world.Time().time;
        // An ad that fails to show has no time on screen to check; that case goes straight on to
        // the test that no hold is left behind.
        if (c.failure == LoadFailure::None) {
            EXPECT_TRUE(network->OnScreen().has_value());
            // A panel under the ad hides and gives the scale back: the ad still holds time.
            world.Time().timeScale = 1;
            // The hold is kept apart from the time scale, so two seconds of frames at scale 1
            // still add nothing to game time.
            Run(2.0f);
            EXPECT_FLOAT_EQ(world.Time().time, before);
            c.watchToEnd ? network->WatchToEnd() : network->CloseAd();
        }
        // The end of the ad crosses the worker thread to the main loop within a few frames.
        for (int i = 0; i < 5 && world.Time().holds > 0; ++i)
            Step();
        // Each way of ending has to give back every hold it took; one left over would keep game
        // time stopped for good.
        EXPECT_EQ(world.Time().holds, 0);
        Step();
        EXPECT_GT(world.Time().time, before);
        Engine::Ads::AdsSdk::Shutdown();
    }
}

TEST_F(LocalAdNetworkThreads, ShuttingDownWithAnAdOnScreenGivesGameTimeBack) {
    Install();
    auto ad = Interstitial::Create("inter");
    ad->Load(AdRequest{});
    Run(1.0f);
    ad->Show();
    Step();
    ASSERT_TRUE(world.Time().Stopped());
    // Nobody closes the ad here, so the shutdown has to release its hold, or nothing would be left
    // to do it. No frame runs before the check, so the release happens within the call.
    AdsSdk::Shutdown();
    EXPECT_FALSE(world.Time().Stopped());
}
