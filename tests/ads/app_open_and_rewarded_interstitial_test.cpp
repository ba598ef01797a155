/*
 * Drives the app-open and rewarded interstitial ads of the manager through load, show, close and
 * failure against the fixture's network. Start sets the first loads going, Run gives them time to
 * land, and a show then comes from an app state report or from a direct call. The checks read both
 * ends: the network's load and show counts, and the manager's loaded fields. An app-open ad is
 * used up by one show with no successor, while a rewarded interstitial is replaced once its reward
 * has been earned.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/ad_manager.h"
#include "tests/ads/ad_manager_fixture.h"

using Zelqor::Ads::AdManager;

using Engine::Ads::AdFormat;
using Engine::Ads::AppState;
using Engine::Ads::LoadFailure;
using Engine::Ads::Reward;

class AppOpenAdThreads : public Zelqor::Testing::AdManagerTest {
  protected:
    // The paid-event line, which has no closing parenthesis.
    std::string PaidLine() const {
        for (const std::string& text : log.Texts()) {
            // rfind with position 0 can match at index 0 alone, so this is a prefix test and not a
            // search through the text.
            if (text.rfind("AppOpenAd received a paid event.", 0) == 0)
                return text;
        }
        return {};
    }
};

TEST_F(AppOpenAdThreads, IsShownOnceOnAReturnToTheForegroundAndNeverAgain) {
    AdManager& m = Start();
    Run(1.0f);
    EXPECT_TRUE(log.Contains("AppOpenAd loaded.Please background the app and return."));
    ASSERT_TRUE(m.loaded.appOpenAd);

    // Going to the background shows nothing by itself; the show belongs to the return that
    // follows.
    Report(AppState::Background);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 0u);
    Report(AppState::Foreground);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 1u);
    EXPECT_TRUE(m.loaded.isShowingAppOpenAd);
    EXPECT_TRUE(log.Contains("AppOpenAd presented."));
    EXPECT_TRUE(log.Contains("AppOpenAd recorded an impression."));
    const std::string paid = PaidLine();
    // The amount is left out of the comparison, so the test fixes the wording and the currency but
    // not the value.
    EXPECT_EQ(paid.rfind("AppOpenAd received a paid event. (currency: USD, value: ", 0), 0u)
        << paid;
    EXPECT_NE(paid.back(), ')');

    // Back again while it is on screen: the flag keeps it from showing twice.
    Report(AppState::Foreground);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 1u);

    // Dismissal clears both the flag and the stored ad. The flag alone would not do: with the ad
    // still stored, the next return could try to show it again.
    network->CloseAd();
    network->Settle();
    Step();
    Step();
    EXPECT_TRUE(log.Contains("AppOpenAd dismissed."));
    EXPECT_FALSE(m.loaded.isShowingAppOpenAd);
    EXPECT_FALSE(m.loaded.appOpenAd);

    Report(AppState::Background);
    Report(AppState::Foreground);
    // Two seconds is twice what the first load was given, so a reload would have had time to land.
    // A load count still at 1 shows that none was requested.
    Run(2.0f);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 1u);
    EXPECT_EQ(network->LoadCount(AdFormat::AppOpen), 1u);
}

TEST_F(AppOpenAdThreads, TheEnginesResumeNotificationIsAReturnToTheForeground) {
    Start();
    Run(1.0f);
    // Uses the engine's pause message in place of Report, true for leaving and false for coming
    // back, so the test settles the network and steps the frame itself.
    world.SendApplicationPause(true);
    network->Settle();
    Step();
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 0u);
    world.SendApplicationPause(false);
    network->Settle();
    Step();
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 1u);
}

TEST_F(AppOpenAdThreads, AReturnBeforeTheLoadHasCompletedShowsNothingThen) {
    auto settings = DefaultSettings();
    // The first return comes before the two-second load is over. It is not remembered: the ad
    // lands with the show count still 0, and a fresh return is needed to show it.
    settings.For(AdFormat::AppOpen).loadDelay = 2.0f;
    AdManager& m = Start(settings);
    Report(AppState::Foreground);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 0u);
    Run(2.0f);
    ASSERT_TRUE(m.loaded.appOpenAd);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 0u);
    Report(AppState::Foreground);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 1u);
}

TEST_F(AppOpenAdThreads, AFailedLoadIsLoggedAndNotRetried) {
    auto settings = DefaultSettings();
    settings.For(AdFormat::AppOpen).failure = LoadFailure::LoadError;
    AdManager& m = Start(settings);
    // Long enough for a retry to be seen. The return to the foreground further down must not start
    // a load either, so the count stays at 1 to the end.
    Run(3.0f);
    EXPECT_EQ(log.Count("appopen not loading"), 1);
    EXPECT_FALSE(log.Contains("AppOpenAd loaded.Please background the app and return."));
    EXPECT_FALSE(m.loaded.appOpenAd);
    Report(AppState::Foreground);
    EXPECT_EQ(network->LoadCount(AdFormat::AppOpen), 1u);
    EXPECT_EQ(network->ShowCount(AdFormat::AppOpen), 0u);
}

TEST_F(AppOpenAdThreads, AnAdThatFailsToPresentIsDiscarded) {
    auto settings = DefaultSettings();
    // The load itself succeeds with this setting; the failure appears when the ad is shown.
    settings.For(AdFormat::AppOpen).failure = LoadFailure::ShowError;
    AdManager& m = Start(settings);
    Run(1.0f);
    ASSERT_TRUE(m.loaded.appOpenAd);
    // Taken before the show, because the manager's own field is empty afterwards and the ad could
    // no longer be asked whether it was destroyed.
    const auto ad = m.loaded.appOpenAd.Get();
    Report(AppState::Foreground);
    EXPECT_FALSE(m.loaded.isShowingAppOpenAd);
    EXPECT_FALSE(m.loaded.appOpenAd);
    EXPECT_TRUE(ad->IsDestroyed());
    EXPECT_FALSE(log.Contains("AppOpenAd presented."));
    Report(AppState::Foreground);
    EXPECT_EQ(network->LoadCount(AdFormat::AppOpen), 1u);
}

class RewardedInterstitialThreads : public Zelqor::Testing::AdManagerTest {};

TEST_F(RewardedInterstitialThreads, ShowingBeforeAnyLoadDoesNothing) {
    AdManager& m = Start();
    // No time has run since Start, so no ad is stored yet and the call must end before it reaches
    // the network.
    m.ShowRewardedInterstitialAd();
    Step();
    EXPECT_EQ(network->ShowCount(AdFormat::RewardedInterstitial), 0u);
}

TEST_F(RewardedInterstitialThreads, EarningTheRewardPaysNothingAndStartsOneLoad) {
    AdManager& m = Start();
    Run(1.0f);
    const auto first = m.loaded.rewardedInterstitialAd.Get();
    ASSERT_TRUE(first);
    int paid = 0;
    // Counts calls of the manager's reward delegate. It must stay at 0: this format does not pay
    // through it when shown without a callback.
    m.loaded.odulDelegate = [&](const Reward&) { ++paid; };

    m.ShowRewardedInterstitialAd();
    network->WatchToEnd();
    Step();
    Step();
    // One load from the start plus one from the earned reward. The second is still pending here.
    EXPECT_EQ(network->LoadCount(AdFormat::RewardedInterstitial), 2u);
    EXPECT_EQ(network->PendingLoadCount(AdFormat::RewardedInterstitial), 1u);
    // Until the new one lands, the shown one stays stored.
    EXPECT_EQ(m.loaded.rewardedInterstitialAd.Get(), first);
    Run(1.0f);
    EXPECT_NE(m.loaded.rewardedInterstitialAd.Get(), first);
    EXPECT_EQ(network->LoadCount(AdFormat::RewardedInterstitial), 2u);
    EXPECT_EQ(paid, 0);
}

// An opt-in offer pays what it stated once the ad has been watched, on the main loop, once;
// closing the ad early pays nothing.
TEST_F(RewardedInterstitialThreads, TheOfferOptedIntoPaysOnceWhenTheRewardIsEarned) {
    AdManager& m = Start();
    Run(1.0f);
    ASSERT_TRUE(m.RewardedInterstitialReady());
    int paid = 0;
    m.ShowRewardedInterstitialAd([&] { ++paid; });
    Step();
    EXPECT_EQ(paid, 0) << "nothing before the ad has been watched";
    network->WatchToEnd();
    Run(0.5f);
    EXPECT_EQ(paid, 1);
    // The earned reward also started the next load, and this second lets it land so that the offer
    // can be made again.
    Run(1.0f);
    ASSERT_TRUE(m.RewardedInterstitialReady());
    m.ShowRewardedInterstitialAd([&] { ++paid; });
    Step();
    network->CloseAd();
    Run(1.0f);
    // The second offer was closed early, so its callback did not run and the count stays at 1.
    EXPECT_EQ(paid, 1);
}

TEST_F(RewardedInterstitialThreads, OneClosedBeforeItsRewardStaysStoredAndLoadsNothing) {
    AdManager& m = Start();
    Run(1.0f);
    const auto first = m.loaded.rewardedInterstitialAd.Get();
    m.ShowRewardedInterstitialAd();
    Step();
    network->CloseAd();
    Run(2.0f);
    EXPECT_EQ(m.loaded.rewardedInterstitialAd.Get(), first);
    // The next load hangs on the reward and not on the closing, so the used ad stays in place with
    // no successor.
    EXPECT_EQ(network->LoadCount(AdFormat::RewardedInterstitial), 1u);
    // Asked again, the used ad shows nothing.
    m.ShowRewardedInterstitialAd();
    Step();
    EXPECT_EQ(network->ShowCount(AdFormat::RewardedInterstitial), 1u);
}

TEST_F(RewardedInterstitialThreads, AFailedLoadKeepsNothing) {
    auto settings = DefaultSettings();
    // With a fill rate of 0 the request goes unanswered by an ad. It is counted once and not
    // repeated in two seconds.
    settings.For(AdFormat::RewardedInterstitial).fillRate = 0;
    AdManager& m = Start(settings);
    Run(2.0f);
    EXPECT_FALSE(m.loaded.rewardedInterstitialAd);
    EXPECT_EQ(network->LoadCount(AdFormat::RewardedInterstitial), 1u);
}
