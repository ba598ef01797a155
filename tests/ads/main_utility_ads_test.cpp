/*
 * Follows a rewarded video from the menu's call to the coins in the wallet. The utility looks for
 * the ad manager in the given world and shows its rewarded ad; once the ad has been watched, 200
 * coins go into the CoinController and the stored total. Without a manager nothing is shown, and
 * without a wallet nothing is paid. The frames stepped after the watching carry the reward across,
 * so coins are checked after them.
 */
#include "ads/main_utility_ads.h"

#include <gtest/gtest.h>

#include <memory>

#include "economy/coin_controller.h"
#include "menus/main_utility.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "save/prefs_util.h"
#include "tests/ads/ad_manager_fixture.h"
#include "tests/platform/prefs/scoped_file_prefs.h"

using Zelqor::Ads::AdManager;
using Zelqor::Ads::MainUtilityAds;
using Zelqor::Menus::MainUtility;

using Engine::Ads::AdFormat;
using Zelqor::Economy::CoinController;
using Zelqor::Save::PrefsUtil;

class MainUtilityAdsThreads : public Zelqor::Testing::AdManagerTest {
  protected:
    // Swapped in the constructor, which runs before the SetUp of any fixture, and put back in the
    // destructor, after TearDown.
    MainUtilityAdsThreads() : previous_(Engine::Prefs::Use(Engine::PreferenceStore::InMemory())) {}
    ~MainUtilityAdsThreads() override { Engine::Prefs::Use(previous_); }

    CoinController& PlaceWallet(int stored) {
        // Stored first, so that the wallet finds this total when it is created.
        PrefsUtil::SetCoins(stored);
        CoinController* wallet = nullptr;
        world.Build([&] { wallet = &world.CreateObject("Wallet").AddComponent<CoinController>(); });
        return *wallet;
    }

    // Shows the rewarded ad through the utility and watches it to the end.
    void WatchRewardedVideo() {
        MainUtilityAds::ShowRewardedVideo(world);
        Step();
        network->WatchToEnd();
        Step();
        Step();
    }

  private:
    std::shared_ptr<Engine::PreferenceStore> previous_;
};

TEST_F(MainUtilityAdsThreads, AWatchedRewardedVideoPays200OnceWhateverTheNetworkReports) {
    Start();
    CoinController& wallet = PlaceWallet(1000);
    Run(1.0f);
    WatchRewardedVideo();
    EXPECT_EQ(wallet.Coins(), 1200);
    EXPECT_EQ(PrefsUtil::Coins(), 1200);
    // A late or repeated payment would show up here as more than 1200.
    Run(2.0f);
    EXPECT_EQ(wallet.Coins(), 1200);
}

TEST_F(MainUtilityAdsThreads, TheRewardReachesTheDiskAtOnce) {
    ScopedFilePrefs prefs;
    Start();
    CoinController& wallet = PlaceWallet(1000);
    Run(1.0f);
    // An entry this test does not save, written just before the video, so that the commit check
    // rests on the save made by the payment.
    Engine::Prefs::SetInt("Marker", 1);
    WatchRewardedVideo();
    ASSERT_EQ(wallet.Coins(), 1200);
    EXPECT_TRUE(ScopedFilePrefs::Committed());
}

TEST_F(MainUtilityAdsThreads, TheSecondVideoPaysOnlyOnceTheNewAdHasLoaded) {
    Start();
    CoinController& wallet = PlaceWallet(0);
    Run(1.0f);
    WatchRewardedVideo();
    ASSERT_EQ(wallet.Coins(), 200);

    // At once: the new ad is still loading, so nothing is shown and nothing paid.
    WatchRewardedVideo();
    EXPECT_EQ(wallet.Coins(), 200);
    EXPECT_EQ(network->ShowCount(AdFormat::Rewarded), 1u);

    Run(1.0f);
    WatchRewardedVideo();
    EXPECT_EQ(wallet.Coins(), 400);
    EXPECT_EQ(network->ShowCount(AdFormat::Rewarded), 2u);
}

TEST_F(MainUtilityAdsThreads, WithoutAManagerOrAWalletNothingIsPaid) {
    // Sets up the network without a manager. The second half turns this round: the wallet is
    // destroyed and a manager is placed.
    Install();
    PlaceWallet(50);
    Step();
    MainUtilityAds::ShowRewardedVideo(world);
    Step();
    EXPECT_EQ(network->ShowCount(AdFormat::Rewarded), 0u);

    world.DestroyImmediate(CoinController::Instance()->Object());
    AdManager& manager = Place(world);
    Run(1.5f);
    WatchRewardedVideo();
    EXPECT_EQ(network->ShowCount(AdFormat::Rewarded), 1u);
    // The ad was shown and watched, yet the stored coins stay at 50: the payment goes through a
    // wallet and does not fall back to the store.
    EXPECT_EQ(PrefsUtil::Coins(), 50);
    EXPECT_TRUE(manager.loaded.odulDelegate);
}

TEST_F(MainUtilityAdsThreads, TheUtilitysAdControlsReachTheManagerAndTheWallet) {
    Start();
    CoinController& wallet = PlaceWallet(300);
    MainUtility* utility = nullptr;
    world.Build([&] {
        utility = &world.CreateObject("Utility").AddComponent<MainUtility>();
        // The menu component reaches the ads through this set of actions, so the calls below test
        // that wiring too.
        utility->ads = MainUtilityAds::Actions();
    });
    Run(1.0f);

    utility->ShowInterstitial();
    EXPECT_EQ(network->ShowCount(AdFormat::Interstitial), 1u);
    network->CloseAd();
    Step();

    utility->ShowRewardedVideo();
    Step();
    network->WatchToEnd();
    Step();
    Step();
    EXPECT_EQ(wallet.Coins(), 500);
    // The amount of 10 is ignored: the wallet goes from 500 to 700.
    utility->giveReward(Engine::Ads::Reward{"Reward", 10});
    EXPECT_EQ(wallet.Coins(), 700);
}
