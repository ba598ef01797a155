/*
 * Checks the garage's money counter and the reward panel that pays into it. The counter takes its
 * total from the preference store when the world first steps it, keeps its own copy, and writes
 * changes back. GiveCoin adds 200 to a counter found in the scene and closes the panel, with or
 * without one. Tests that need a starting total must therefore store it before that first step.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ads/garage_rewarded_manager.h"
#include "ads/t_money.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "tests/platform/prefs/scoped_file_prefs.h"

using Zelqor::Ads::GarageRewardedManager;
using Zelqor::Ads::T_Money;

namespace {

constexpr const char* kKey = "TotalMoney";

class GarageRewardsTest : public ::testing::Test {
  protected:
    // Use hands back the store it replaces. It is kept so that TearDown can restore it and no
    // entry leaks into a later test.
    void SetUp() override { previous_ = Engine::Prefs::Use(Engine::PreferenceStore::InMemory()); }
    void TearDown() override { Engine::Prefs::Use(previous_); }

    T_Money& PlaceCounter() {
        T_Money* counter = nullptr;
        // The key and clips are assigned within Build, before any step in which the counter reads
        // its total.
        world.Build([&] {
            Engine::SceneObject& object = world.CreateObject("Money");
            object.AddComponent<Engine::AudioSource>();
            counter = &object.AddComponent<T_Money>();
            counter->totalMoneyKey = kKey;
            counter->buyClip = Engine::AudioClip::Create("buy");
            counter->errorClip = Engine::AudioClip::Create("error");
        });
        return *counter;
    }

    GarageRewardedManager& PlacePanel() {
        GarageRewardedManager* manager = nullptr;
        // The manager sits on an object of its own, apart from the panel it opens and closes.
        world.Build([&] {
            Engine::SceneObject& panel = world.CreateObject("VideoPanel");
            manager = &world.CreateObject("Rewards").AddComponent<GarageRewardedManager>();
            manager->videoPanel = panel;
        });
        return *manager;
    }

    Engine::LogCapture log;
    Engine::World world;

  private:
    std::shared_ptr<Engine::PreferenceStore> previous_;
};

}  // namespace

TEST_F(GarageRewardsTest, TheCounterReadsItsStoredTotalAndAddsOnEitherSetter) {
    T_Money& absent = PlaceCounter();
    world.Step(0.02f);
    EXPECT_EQ(absent.GetMoney(), 0);

    Engine::Prefs::SetInt(kKey, 100);
    T_Money& counter = PlaceCounter();
    world.Step(0.02f);
    EXPECT_EQ(counter.GetMoney(), 100);
    // SetMoney adds to the total despite its name: 100 + 50 gives 150. ChangeMoney does the same
    // with a signed amount, so -30 leaves 120.
    counter.SetMoney(50);
    EXPECT_EQ(counter.GetMoney(), 150);
    EXPECT_EQ(Engine::Prefs::GetInt(kKey), 150);
    counter.ChangeMoney(-30);
    EXPECT_EQ(Engine::Prefs::GetInt(kKey), 120);
    // 120 plus the largest int would overflow; the total stops at the largest int instead of
    // wrapping to a negative one.
    counter.ChangeMoney(std::numeric_limits<int>::max());
    EXPECT_EQ(counter.GetMoney(), std::numeric_limits<int>::max());
}

TEST_F(GarageRewardsTest, PlayAudioPlaysThePurchaseOrTheRefusalSound) {
    T_Money& counter = PlaceCounter();
    world.Step(0.02f);
    counter.PlayAudio(0);
    counter.PlayAudio(2);
    const auto& requests = counter.audioSource->RecentRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].clip->name, "buy");
    EXPECT_EQ(requests[1].clip->name, "error");
}

TEST_F(GarageRewardsTest, TheDeveloperKeysWorkOnlyWhenSwitchedOn) {
    // Each round clears the store, starts at 10 and destroys its counter at the end, so that one
    // counter at a time answers the keys.
    for (bool devKeys : {false, true}) {
        SCOPED_TRACE(devKeys);
        Engine::Prefs::DeleteAll();
        Engine::Prefs::SetInt(kKey, 10);
        world.App().SetDevKeys(devKeys);
        T_Money& counter = PlaceCounter();
        world.Step(0.02f);

        world.Input().Tap(Engine::Key::E);
        world.Step(0.02f);
        EXPECT_EQ(Engine::Prefs::GetInt(kKey), devKeys ? 10 + T_Money::kDevKeyCoins : 10);
        // The key pays into the store alone; the counter's own copy still holds 10.
        EXPECT_EQ(counter.GetMoney(), 10);

        // An entry the counter knows nothing of, to show that H wipes the whole store and not just
        // the money.
        Engine::Prefs::SetInt("Other", 1);
        world.Input().Tap(Engine::Key::H);
        world.Step(0.02f);
        EXPECT_EQ(Engine::Prefs::HasKey("Other"), !devKeys);
        EXPECT_EQ(Engine::Prefs::HasKey(kKey), !devKeys);
        world.DestroyImmediate(counter.Object());
    }
}

TEST_F(GarageRewardsTest, GiveCoinPays200IntoTheCounterEachTimeAndClosesThePanel) {
    T_Money& counter = PlaceCounter();
    GarageRewardedManager& rewards = PlacePanel();
    Engine::Prefs::SetInt(kKey, 1000);
    world.Step(0.02f);
    EXPECT_FALSE(rewards.videoPanel->ActiveSelf());
    rewards.openPanel();
    EXPECT_TRUE(rewards.videoPanel->ActiveSelf());
    // Asking for the ad pays nothing here: 1400 is the stored 1000 plus 200 for each of the two
    // GiveCoin calls.
    rewards.ShowRewardedAd();

    rewards.GiveCoin();
    rewards.GiveCoin();
    EXPECT_EQ(counter.GetMoney(), 1400);
    EXPECT_EQ(Engine::Prefs::GetInt(kKey), 1400);
    EXPECT_FALSE(rewards.videoPanel->ActiveSelf());
}

TEST_F(GarageRewardsTest, TheRewardReachesTheDiskAtOnce) {
    // Declared before the counter is placed, so that the counter works on the file store. The test
    // does not save, so GiveCoin has to.
    ScopedFilePrefs prefs;
    T_Money& counter = PlaceCounter();
    GarageRewardedManager& rewards = PlacePanel();
    world.Step(0.02f);
    rewards.GiveCoin();
    ASSERT_EQ(counter.GetMoney(), 200);
    EXPECT_TRUE(ScopedFilePrefs::Committed());
}

TEST_F(GarageRewardsTest, GiveCoinWithoutACounterPaysNothingAndStillClosesThePanel) {
    GarageRewardedManager& rewards = PlacePanel();
    world.Step(0.02f);
    rewards.openPanel();
    rewards.GiveCoin();
    EXPECT_FALSE(rewards.videoPanel->ActiveSelf());
    EXPECT_TRUE(log.Contains("GiveCoin: no garage money counter (T_Money) in the loaded scenes"));
    // A missing counter must not lead to a direct write: the store stays without a single entry.
    EXPECT_EQ(Engine::Prefs::Store().Count(), 0u);
}
