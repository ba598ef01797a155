/*
 * Checks the ad manager's loading, showing and replacing of ads against a local ad network. A
 * manager requests its formats on its first frame, and the static calls then act on the one
 * current instance. Tests move time with Step and Run and play the user through the network with
 * CloseAd and WatchToEnd. The effects of those events are checked only after further frames, as
 * they reach the manager through the main loop. Settings such as load delays must be in place
 * before Start, which already makes the requests.
 */
#include "ads/ad_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/ads_sdk/app_state_notice.h"
#include "tests/ads/ad_manager_fixture.h"

using Zelqor::Ads::AdManager;

using Engine::Ads::AdFormat;
using Engine::Ads::AppStateNotice;
using Engine::Ads::LoadFailure;
using Engine::Ads::Reward;

class AdManagerThreads : public Zelqor::Testing::AdManagerTest {};

TEST_F(AdManagerThreads, LoadsTheFiveFormatsInOrderOnItsFirstFrame) {
    Install();
    AdManager& manager = Place(world);
    // Building the manager requests nothing; the loads wait for its first frame. Other tests rely
    // on this to change ids between Place and Step.
    EXPECT_TRUE(network->Loads().empty());
    Step();

    const auto loads = network->Loads();
    ASSERT_EQ(loads.size(), 5u);
    // App-open comes before rewarded interstitial, which is why index 3 is the app-open request
    // further down.
    const AdFormat order[] = {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                              AdFormat::AppOpen, AdFormat::RewardedInterstitial};
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loads[i].format, order[i]);
        // Only the app-open request carries a keyword, and only it sends the orientation.
        const bool appOpen = loads[i].format == AdFormat::AppOpen;
        EXPECT_EQ(loads[i].keywords,
                  appOpen ? std::vector<std::string>{"game"} : std::vector<std::string>{});
        EXPECT_EQ(loads[i].orientation.has_value(), appOpen);
    }
    EXPECT_EQ(loads[3].unitId, "app-open-unit");
    EXPECT_EQ(loads[3].orientation, Engine::Ads::ScreenOrientation::Portrait);
    EXPECT_EQ(AdManager::instance.Get(), &manager);
    EXPECT_EQ(AppStateNotice::SubscriberCount(), 1u);
}

TEST_F(AdManagerThreads, ASecondManagerInTheNextSceneDestroysItselfAndLoadsNothing) {
    Install();
    AdManager* first = nullptr;
    world.Scenes().Register("Title", [&](Engine::World& w) { first = &Place(w, "First"); });
    world.Scenes().Register("Garage", [&](Engine::World& w) { Place(w, "Second"); });
    world.Scenes().LoadSceneNow("Title");
    // Long enough for the first manager's ads to load, so there is a ready interstitial that the
    // scene change could lose.
    Run(1.5f);
    ASSERT_TRUE(AdManager::InterstitialHazirMi());
    const auto interstitial = first->loaded.interstitialReklam;

    world.Scenes().LoadScene("Garage");
    // Two frames leave room for the scene change and for a first frame of the second manager, in
    // which it would make its requests.
    Step();
    Step();
    const auto managers = world.FindAllOfType<AdManager>();
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_EQ(managers[0], first);
    EXPECT_EQ(managers[0]->Object().Name(), "First");
    EXPECT_EQ(world.FindByName("Second"), nullptr);
    // Still the first manager's five; a second manager that loaded would bring them to ten.
    EXPECT_EQ(network->Loads().size(), 5u);
    EXPECT_EQ(first->loaded.interstitialReklam, interstitial);
    EXPECT_TRUE(AdManager::InterstitialHazirMi());
    EXPECT_EQ(AppStateNotice::SubscriberCount(), 1u);
}

TEST_F(AdManagerThreads, AnEmptyIdSwitchesItsFormatOff) {
    Install();
    // Pairing each format with a pointer to its id field lets one loop clear a different id in
    // each round.
    const std::pair<AdFormat, std::string AdManager::*> cases[] = {
        {AdFormat::Banner, &AdManager::bannerID},
        {AdFormat::Interstitial, &AdManager::interstitialID},
        {AdFormat::Rewarded, &AdManager::rewardedVideoID},
        {AdFormat::AppOpen, &AdManager::appOpenID},
        {AdFormat::RewardedInterstitial, &AdManager::rewardedInterstitialID},
    };
    for (const auto& [off, id] : cases) {
        SCOPED_TRACE(std::string(Engine::Ads::FormatName(off)));
        // The network is installed once for all cases and its counts keep growing, as earlier
        // rounds load and show this format. Only the difference within a round tells anything.
        const size_t loadsBefore = network->LoadCount(off);
        const size_t showsBefore = network->ShowCount(off);
        AdManager& m = Place(world);
        (m.*id).clear();
        Step();
        Run(1.0f);
        // Every operation of the switched-off format does nothing.
        AdManager::BannerGoster();
        AdManager::InsterstitialGoster();
        AdManager::InterstitialReklamAl();
        m.RewardedReklamGoster([](const Reward&) {});
        m.ShowRewardedInterstitialAd();
        // App-open has no show call among those above; coming to the foreground is what would show
        // it.
        Report(Engine::Ads::AppState::Foreground);
        EXPECT_EQ(network->LoadCount(off), loadsBefore);
        EXPECT_EQ(network->ShowCount(off), showsBefore);
        if (off == AdFormat::Banner) {
            EXPECT_TRUE(network->Banners().empty());
        } else if (off == AdFormat::Interstitial) {
            EXPECT_FALSE(AdManager::InterstitialHazirMi());
        } else if (off == AdFormat::Rewarded) {
            EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
        }
        // Clear the screen and the manager for the next case.
        network->CloseAd();
        Step();
        // A manager left in place would make the next round's manager destroy itself as a second
        // one, and that round would test nothing.
        world.DestroyImmediate(m.Object());
        Step();
    }
}

TEST_F(AdManagerThreads, TheBannerStaysHiddenUntilShownOnRequest) {
    AdManager& m = Start();
    ASSERT_EQ(network->Banners().size(), 1u);
    EXPECT_FALSE(network->Banners()[0].visible);
    EXPECT_EQ(network->Banners()[0].position, Engine::Ads::AdPosition::Top);
    EXPECT_EQ(network->Banners()[0].size, Engine::Ads::AdSize::Standard());
    AdManager::BannerGoster();
    EXPECT_TRUE(network->Banners()[0].visible);
    AdManager::BannerGizle();
    EXPECT_FALSE(network->Banners()[0].visible);
    // Showing and hiding work on the one loaded banner and request no other.
    EXPECT_EQ(network->LoadCount(AdFormat::Banner), 1u);
    EXPECT_EQ(m.loaded.bannerReklam->State().id, network->Banners()[0].id);
}

TEST_F(AdManagerThreads, NothingHappensWhileNoManagerExists) {
    // The network is there but no manager is placed, so the static calls find no instance and have
    // to return quietly.
    Install();
    AdManager::BannerGoster();
    AdManager::BannerGizle();
    AdManager::InterstitialReklamAl();
    AdManager::InsterstitialGoster();
    EXPECT_FALSE(AdManager::InterstitialHazirMi());
    EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
    Step();
    EXPECT_TRUE(network->Loads().empty());
}

// --- Interstitial ------------------------------------------------------------------------

TEST_F(AdManagerThreads, ALoadedInterstitialShowsAtOnceAndIsRequestedAnewAfterClosing) {
    AdManager& m = Start();
    Run(1.0f);
    ASSERT_TRUE(AdManager::InterstitialHazirMi());
    AdManager::InsterstitialGoster();
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 1u);
    // The ad was ready, so it was shown directly and no wait was started.
    EXPECT_FALSE(m.loaded.interstitialGosterRoutine);
    const auto shown = m.loaded.interstitialReklam;
    network->CloseAd();
    Step();
    Step();
    // The request of the first frame and the one made after closing.
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), 2u);
    EXPECT_NE(m.loaded.interstitialReklam, shown);
    EXPECT_TRUE(shown->IsDestroyed());
    Run(1.0f);
    EXPECT_TRUE(AdManager::InterstitialHazirMi());
}

TEST_F(AdManagerThreads, InterstitialReklamAlRequestsOnlyWhenNothingIsLoaded) {
    AdManager& m = Start();
    const auto pending = m.loaded.interstitialReklam;
    // A request still on its way does not count as loaded: it is destroyed and replaced, which
    // makes the second load. Once that one has landed, the same call further down requests
    // nothing.
    AdManager::InterstitialReklamAl();
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), 2u);
    EXPECT_TRUE(pending->IsDestroyed());
    Run(1.0f);
    AdManager::InterstitialReklamAl();
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), 2u);
}

TEST_F(AdManagerThreads, TwoQuickShowCallsLeaveOneWaitWithItsOwnDeadline) {
    auto settings = DefaultSettings();
    // The load lands at about 3 s. The first wait would end at 2.5 s and miss it; the second
    // starts at 1 s, lasts until 3.5 s and catches it.
    settings.For(AdFormat::Interstitial).loadDelay = 3.0f;
    AdManager& m = Start(settings);  // the interstitial loads 3 s after the first frame
    AdManager::InsterstitialGoster();
    const auto firstWait = m.loaded.interstitialGosterRoutine;
    EXPECT_TRUE(world.Routines().IsRunning(firstWait));
    Run(1.0f);
    AdManager::InsterstitialGoster();
    // The second call stops the first wait instead of running beside it, so the ad cannot be shown
    // twice.
    EXPECT_FALSE(world.Routines().IsRunning(firstWait));
    EXPECT_TRUE(world.Routines().IsRunning(m.loaded.interstitialGosterRoutine));
    EXPECT_EQ(world.Routines().RunningCount(), 1u);
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), 1u);
    // Past the first call's 2.5 s, within the second's: the load lands and is shown.
    Run(2.0f);
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 1u);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
}

TEST_F(AdManagerThreads, AShowLongAfterAStuckLoadRequestsAnewAndWaitsForIt) {
    auto settings = DefaultSettings();
    settings.For(AdFormat::Interstitial).loadDelay = 60.0f;
    AdManager& m = Start(settings);

    // Within the 10 s request time: no new request; the wait gives up after 2.5 s.
    Run(5.0f);
    // Called at 5 s, the wait ends at 7.5 s. The checks at 7.4 s and 7.6 s lie on either side of
    // that.
    AdManager::InsterstitialGoster();
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), 1u);
    Run(2.4f);
    EXPECT_TRUE(world.Routines().IsRunning(m.loaded.interstitialGosterRoutine));
    Run(0.2f);
    EXPECT_FALSE(world.Routines().IsRunning(m.loaded.interstitialGosterRoutine));

    // 11 s after the load: a new request, and a wait that shows it when it lands.
    Run(11.0f - 7.6f);
    // Kept to check that the new request destroys the stuck one instead of leaving both pending.
    const auto stuck = m.loaded.interstitialReklam;
    AdManager::InsterstitialGoster();
    EXPECT_EQ(network->LoadCount(AdFormat::Interstitial), 2u);
    EXPECT_TRUE(stuck->IsDestroyed());
    EXPECT_TRUE(world.Routines().IsRunning(m.loaded.interstitialGosterRoutine));
    Run(1.0f);
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 0u);
    // The new request has the 60 s delay as well, so it is made to land here, within the 2.5 s
    // wait.
    network->FinishPendingLoads(AdFormat::Interstitial);
    Step();
    Step();
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 1u);
}

TEST_F(AdManagerThreads, AMissedWaitLeavesTheLoadGoingForTheNextCall) {
    auto settings = DefaultSettings();
    settings.For(AdFormat::Interstitial).loadDelay = 4.0f;
    Start(settings);
    // The wait ends at 2.5 s and the load lands at 4 s. The ad is then ready but stays unshown
    // until the next call, which needs no wait.
    AdManager::InsterstitialGoster();
    Run(3.0f);
    EXPECT_EQ(world.Routines().RunningCount(), 0u);
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 0u);
    Run(1.0f);
    EXPECT_TRUE(AdManager::InterstitialHazirMi());
    AdManager::InsterstitialGoster();
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 1u);
}

TEST_F(AdManagerThreads, TheShowWaitRunsOnRealTimeAndEndsAtTimeScaleZero) {
    auto settings = DefaultSettings();
    // With a load that never lands, only the deadline can end the wait.
    settings.For(AdFormat::Interstitial).failure = LoadFailure::NeverLoads;
    AdManager& m = Start(settings);
    // Set after the first frame, so that scaled time stands still for the whole wait.
    world.Time().timeScale = 0;
    AdManager::InsterstitialGoster();
    Run(2.4f);
    EXPECT_TRUE(world.Routines().IsRunning(m.loaded.interstitialGosterRoutine));
    Run(0.2f);
    EXPECT_FALSE(world.Routines().IsRunning(m.loaded.interstitialGosterRoutine));
    // Scaled time is still the 0.1 s it had after Start, although the wait saw its 2.5 s pass.
    EXPECT_FLOAT_EQ(world.Time().time, 0.1f);
}

// --- Rewarded ----------------------------------------------------------------------------

TEST_F(AdManagerThreads, AWatchedRewardedAdPaysOnceAndIsNotReadyUntilTheNextLoad) {
    AdManager& m = Start();
    Run(1.0f);
    ASSERT_TRUE(AdManager::RewardedReklamHazirMi());
    EXPECT_TRUE(log.Contains("HandleRewardedAdLoaded event received"));

    int paid = 0;
    // The second round shows that the replacement ad pays and is replaced just like the first.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        m.RewardedReklamGoster([&](const Reward&) { ++paid; });
        Step();
        EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
        network->WatchToEnd();
        Step();
        Step();
        EXPECT_EQ(paid, round);
        // The first load plus one replacement for each round: 2 after the first round, 3 after the
        // second.
        EXPECT_EQ(network->LoadCount(AdFormat::Rewarded), size_t(round) + 1);
        EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
        Run(1.0f);
        // Checked again after a second, as a reward delivered twice could come late.
        EXPECT_EQ(paid, round);
        EXPECT_TRUE(AdManager::RewardedReklamHazirMi());
    }
    EXPECT_EQ(log.Count("HandleRewardedAdOpening event received"), 2);
    EXPECT_EQ(log.Count("HandleRewardedAdClosed event received"), 2);
    EXPECT_EQ(log.Count("HandleRewardedAdLoaded event received"), 3);
}

TEST_F(AdManagerThreads, ARewardedAdClosedBeforeItsRewardIsNotReplaced) {
    AdManager& m = Start();
    Run(1.0f);
    int paid = 0;
    m.RewardedReklamGoster([&](const Reward&) { ++paid; });
    Run(1.0f);
    network->CloseAd();
    Run(5.0f);
    EXPECT_EQ(paid, 0);
    EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
    // The replacement follows the reward, not the closing, so an ad closed early leaves the count
    // at one. An interstitial, by contrast, is requested anew after closing.
    EXPECT_EQ(network->LoadCount(AdFormat::Rewarded), 1u);
    EXPECT_TRUE(log.Contains("HandleRewardedAdClosed event received"));

    // Asking again shows nothing: the SDK reports that the ad is not loaded.
    m.RewardedReklamGoster([&](const Reward&) { ++paid; });
    Step();
    EXPECT_TRUE(log.Contains("HandleRewardedAdFailedToShow event received"));
    EXPECT_EQ(network->ShowCount(AdFormat::Rewarded), 1u);
}

TEST_F(AdManagerThreads, ARewardedLoadFailureIsOnlyLogged) {
    auto settings = DefaultSettings();
    settings.For(AdFormat::Rewarded).failure = LoadFailure::LoadError;
    Start(settings);
    // Long enough for a retry to show up as a second request or a second log line.
    Run(5.0f);
    EXPECT_EQ(log.Count("HandleRewardedAdFailedToLoad event received"), 1);
    EXPECT_EQ(network->LoadCount(AdFormat::Rewarded), 1u);
    EXPECT_FALSE(AdManager::RewardedReklamHazirMi());
}

TEST_F(AdManagerThreads, AManagerDestroyedWhileItsEventsAreInFlightIsNotReached) {
    AdManager& m = Start();
    Run(1.0f);
    int paid = 0;
    m.RewardedReklamGoster([&](const Reward&) { ++paid; });
    Step();
    // The reward is raised on the worker and queued; the manager goes before it runs.
    network->WatchToEnd();
    // The order matters: settling the network first could deliver the reward while the manager
    // still exists.
    world.DestroyImmediate(m.Object());
    network->Settle();
    Run(1.0f);
    EXPECT_EQ(paid, 0);
    // A reward that reached the manager would also have requested a replacement, making this two.
    EXPECT_EQ(network->LoadCount(AdFormat::Rewarded), 1u);
    // Destroying the manager also ends its app-state subscription and removes its banner.
    EXPECT_EQ(AppStateNotice::SubscriberCount(), 0u);
    EXPECT_TRUE(network->Banners().empty());
}
