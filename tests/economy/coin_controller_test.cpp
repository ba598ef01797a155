/*
 * Checks the wallet's balance in memory, in the preference store and on its label, and the coins
 * that fly to the icon when a purchase is credited. Open() builds a wallet display with a source,
 * a target and a container, and steps one frame. Ordinary changes reach all three places at once,
 * while purchased coins change memory first and the label only as each coin lands. Time passes
 * only through the world's steps, so the flight tests count frames and read the active children of
 * the container. The last tests cover the rule that one wallet is current at a time.
 */
#include "economy/coin_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "save/prefs_util.h"

namespace Zelqor::Economy {
namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::UI::RectTransform;
using Zelqor::Save::PrefsUtil;

constexpr float kFrame = 1.0f / 60.0f;

// A wallet display on a screen: the label, the source and target of the coins, the container they
// fly in, and a coin template.
class CoinControllerTest : public ::testing::Test {
  protected:
    // Each test gets an empty store of its own, which the fresh-install test needs. It is in place
    // before the world is built, and the destructor puts the former one back.
    std::shared_ptr<Engine::PreferenceStore> previousStore =
        Engine::Prefs::Use(Engine::PreferenceStore::InMemory());
    Engine::World world;
    CoinController* wallet = nullptr;
    Engine::AudioSource* sound = nullptr;
    Engine::UI::Text* label = nullptr;
    RectTransform* from = nullptr;
    RectTransform* to = nullptr;
    SceneObject* container = nullptr;

    ~CoinControllerTest() override { Engine::Prefs::Use(previousStore); }

    static RectTransform& Rect(SceneObject& object) {
        return *object.GetComponent<RectTransform>();
    }

    // Builds the scene and runs its first frame.
    void Open() {
        world.Build([&] {
            SceneObject& screen = Engine::UI::CreateUIObject(world, "Screen", nullptr, {1280, 720});
            // The container is off centre, the source is scaled and the icon sits under another
            // parent, so copying local positions instead of world positions would put a coin in
            // the wrong place.
            container = &Engine::UI::CreateUIObject(world, "Coins", &screen, {600, 400}, {100, 50});
            from = &Rect(Engine::UI::CreateUIObject(world, "Reward", &screen, {80, 80}, {0, -200}));
            from->SetLocalScale({2, 2, 1});
            SceneObject& display = Engine::UI::CreateUIObject(world, "Wallet", &screen, {200, 50});
            to = &Rect(Engine::UI::CreateUIObject(world, "Icon", &display, {40, 40}, {300, 320}));
            label = &Engine::UI::CreateUIObject(world, "Label", &display)
                         .AddComponent<Engine::UI::Text>();
            SceneObject& coin = world.CreateTemplate("Coin");
            coin.AddComponent<RectTransform>();
            coin.AddComponent<Engine::UI::Image>();

            sound = &display.AddComponent<Engine::AudioSource>();
            wallet = &display.AddComponent<CoinController>();
            wallet->animateFrom = from;
            wallet->animateTo = to;
            wallet->animationContainer = &Rect(*container);
            wallet->coinTemplate = &Rect(coin);
            wallet->audioSource = sound;
            wallet->coinClip = Engine::AudioClip::Create("coin");
            wallet->coinsText = label;
            // The flight times expected below are worked out from this value.
            wallet->animationDuration = 0.5f;
        });
        world.Step(kFrame);
    }

    // Landed coins stay in the container as inactive children, so the active ones are those in
    // flight. They come back in child order, which the pool test relies on.
    std::vector<SceneObject*> Flying() const {
        std::vector<SceneObject*> coins;
        for (SceneObject* child : container->Children()) {
            if (child->ActiveSelf())
                coins.push_back(child);
        }
        return coins;
    }
};

TEST_F(CoinControllerTest, FreshInstallShowsTheStartingAmountAndStoresNothingUntilAChange) {
    Open();
    EXPECT_EQ(wallet->Coins(), 500);
    EXPECT_EQ(label->text, "500 $");
    // The store answers -1 when no balance was ever written, which keeps that case apart from a
    // balance of zero.
    EXPECT_EQ(PrefsUtil::Coins(), -1);
    EXPECT_FALSE(Engine::Prefs::HasKey(PrefsUtil::PP_Coins()));

    // Even a change of nothing writes the balance, so the starting 500 gets stored here.
    wallet->GiveCoins(0);
    EXPECT_EQ(PrefsUtil::Coins(), 500);
}

TEST_F(CoinControllerTest, StartsFromTheStoredBalance) {
    PrefsUtil::SetCoins(1234);
    Open();
    EXPECT_EQ(wallet->Coins(), 1234);
    EXPECT_EQ(label->text, "1,234 $");
}

TEST_F(CoinControllerTest, GiveCoinsStoresAndShowsTheNewBalance) {
    PrefsUtil::SetCoins(40);
    Open();
    wallet->GiveCoins(25);
    EXPECT_EQ(wallet->Coins(), 65);
    EXPECT_EQ(PrefsUtil::Coins(), 65);
    EXPECT_EQ(label->text, "65 $");
    EXPECT_TRUE(Flying().empty());
}

// Only the stored value is held at zero: 30 - 50 leaves -20 in memory and on the label.
TEST_F(CoinControllerTest, SpendingBelowZeroKeepsMemoryNegativeWhileTheStoreHoldsZero) {
    PrefsUtil::SetCoins(30);
    Open();
    wallet->GiveCoins(-50);
    EXPECT_EQ(wallet->Coins(), -20);
    EXPECT_EQ(PrefsUtil::Coins(), 0);
    EXPECT_EQ(label->text, "-20 $");
}

TEST_F(CoinControllerTest, PurchasedCoinsFlyInTenAndTheLabelCountsUpAsTheyLand) {
    PrefsUtil::SetCoins(100);
    Open();
    const float start = world.Time().time;
    wallet->GiveCoinsIAP(250);

    // The balance moves at once; the store waits for the next write.
    EXPECT_EQ(wallet->Coins(), 350);
    EXPECT_EQ(PrefsUtil::Coins(), 100);
    // All ten are active as soon as the call returns, although their flights start one after
    // another.
    ASSERT_EQ(Flying().size(), 10u);
    EXPECT_EQ(label->text, "100 $");

    struct Change {
        std::string text;
        float at;
        size_t flying;
    };
    std::vector<Change> changes;
    std::vector<float> sounds;
    int played = 0;
    // The last coin starts at 9 * 0.19 = 1.71 s and lands at 2.21 s, so three seconds cover the
    // whole run.
    while (world.Time().time - start < 3.0f) {
        world.Step(kFrame);
        if (label->text != (changes.empty() ? "100 $" : changes.back().text)) {
            changes.push_back({label->text, world.Time().time - start, Flying().size()});
        }
        // PlayCount() is a running total. The loop notes one time for each play since the last
        // frame, even if several fall in the same one.
        for (; played < sound->PlayCount(); ++played)
            sounds.push_back(world.Time().time - start);
    }

    ASSERT_EQ(changes.size(), 10u);
    ASSERT_EQ(sounds.size(), 10u);
    for (size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        // 250 over ten coins is 25 each, so the label goes from 125 at the first landing to 350 at
        // the last.
        EXPECT_EQ(changes[i].text, std::to_string(125 + 25 * i) + " $");
        // Coin i starts 0.19 s after the one before and lands 0.5 s after it starts, and is
        // back in the pool in the frame its amount shows.
        EXPECT_NEAR(sounds[i], 0.19f * i, kFrame * 1.01f);
        // Events are noticed only at the end of a frame, hence a tolerance of one frame and a
        // little for rounding.
        EXPECT_NEAR(changes[i].at, 0.19f * i + 0.5f, kFrame * 1.01f);
        EXPECT_EQ(changes[i].flying, 9 - i);
    }
    EXPECT_EQ(sound->StopCount(), 10);
    EXPECT_EQ(wallet->Coins(), 350);
    // The landings do not write the balance either.
    EXPECT_EQ(PrefsUtil::Coins(), 100);
}

// Five is too little for even one coin. As the label moves only with landings, it stays at 500
// while the balance is already 505.
TEST_F(CoinControllerTest, FewPurchasedCoinsFlyNone) {
    Open();
    wallet->GiveCoinsIAP(5);
    EXPECT_EQ(wallet->Coins(), 505);
    world.StepSeconds(2.0f, kFrame);
    EXPECT_EQ(label->text, "500 $");
    EXPECT_EQ(sound->PlayCount(), 0);
    EXPECT_TRUE(Flying().empty());
}

TEST_F(CoinControllerTest, CountOfDefaultCoins) {
    struct Case {
        int from, to;
        size_t coins;
    };
    // One coin flies for each full ten of the increase, ten at most, and none when the amount
    // falls: 39 gives 3, 5000 gives 10 and 100 to 50 gives 0.
    const Case cases[] = {{0, 9, 0},     {0, 10, 1},   {0, 39, 3},  {0, 100, 10},
                          {0, 5000, 10}, {100, 50, 0}, {0, -100, 0}};
    Open();
    for (const Case& c : cases) {
        wallet->AnimateCoins(c.from, c.to, std::nullopt);
        EXPECT_EQ(Flying().size(), c.coins) << c.from << " to " << c.to;
        world.StepSeconds(3.0f, kFrame);
        // A coin still in flight would be counted in the next case, so the test stops here if one
        // is left.
        ASSERT_TRUE(Flying().empty());
    }
}

TEST_F(CoinControllerTest, AGivenListFliesOneCoinPerRectangleWhateverTheAmounts) {
    Open();
    // An increase of 1 would send no coin by the default count; the list alone decides that three
    // fly.
    wallet->AnimateCoins(0, 1, std::vector<RectTransform*>{from, to, from});
    EXPECT_EQ(Flying().size(), 3u);
    world.StepSeconds(3.0f, kFrame);
    EXPECT_EQ(label->text, "1 $");  // 0, 0, then the last coin carries the end amount
    EXPECT_EQ(sound->PlayCount(), 3);

    // An empty list is not the same as no list: without one, this increase would send ten coins.
    wallet->AnimateCoins(0, 1000, std::vector<RectTransform*>{});
    world.StepSeconds(3.0f, kFrame);
    EXPECT_TRUE(Flying().empty());
    EXPECT_EQ(label->text, "1 $");
    EXPECT_EQ(sound->PlayCount(), 3);
}

TEST_F(CoinControllerTest, ACoinStartsOverItsSourceAndLandsOnTheIcon) {
    Open();
    wallet->AnimateCoins(0, 10, std::nullopt);
    ASSERT_EQ(Flying().size(), 1u);
    SceneObject& coin = *Flying().front();
    RectTransform& rect = Rect(coin);
    EXPECT_EQ(coin.Parent(), container);
    EXPECT_EQ(rect.WorldPosition(), from->WorldPosition());
    // The coin takes on the source's size and scale at the start, and those of the icon by the
    // time it lands.
    EXPECT_EQ(rect.Size(), (Vec2{80, 80}));
    EXPECT_EQ(rect.LocalScale(), (Vec3{2, 2, 1}));

    // Half the flight time: out-quint has covered 31/32 of the way.
    const Vec3 start = from->WorldPosition();
    const Vec3 end = to->WorldPosition();
    world.StepSeconds(0.25f, kFrame);
    const Vec3 expected = start + (end - start) * (31.0f / 32.0f);
    EXPECT_NEAR(rect.WorldPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(rect.WorldPosition().y, expected.y, 1e-3f);

    // Brings the flight to 0.55 s, just past its end. The coin is switched off rather than
    // destroyed, so its rectangle can still be read.
    world.StepSeconds(0.3f, kFrame);
    EXPECT_FALSE(coin.ActiveSelf());
    EXPECT_EQ(rect.WorldPosition(), to->WorldPosition());
    EXPECT_EQ(rect.Size(), (Vec2{40, 40}));
    EXPECT_EQ(rect.LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(CoinControllerTest, PoolReusesLandedCoinsInCreationOrderAndGrowsWhenAllFly) {
    Open();
    const std::vector<RectTransform*> three{from, from, from};
    const std::vector<RectTransform*> two{from, from};
    wallet->AnimateCoins(0, 30, three);
    const std::vector<SceneObject*> first = Flying();
    ASSERT_EQ(first.size(), 3u);
    // The third coin lands at 2 * 0.19 + 0.5 = 0.88 s, so all three are back in the pool.
    world.StepSeconds(2.0f, kFrame);

    wallet->AnimateCoins(0, 20, two);
    EXPECT_EQ(Flying(), (std::vector<SceneObject*>{first[0], first[1]}));
    wallet->AnimateCoins(0, 20, two);  // one landed coin left, then a new clone
    EXPECT_EQ(Flying().size(), 4u);
    // Three coins from the first call plus one clone; more children would mean that a landed coin
    // was passed over.
    EXPECT_EQ(container->ChildCount(), 4u);
}

TEST_F(CoinControllerTest, ANewerWalletReplacesTheOlderOne) {
    Open();
    EXPECT_EQ(CoinController::Instance(), wallet);
    // Becomes false once the object is destroyed, unlike the plain wallet pointer, which must not
    // be used after the replacement.
    Engine::Ref<SceneObject> olderObject(wallet->Object());

    SceneObject& other = world.CreateObject("Other wallet");
    auto& newer = other.AddComponent<CoinController>();
    // The older wallet's whole object is gone as soon as the newer component is added, without a
    // frame in between.
    EXPECT_FALSE(olderObject);
    EXPECT_EQ(CoinController::Instance(), &newer);

    world.DestroyImmediate(other);
    // Destroying the current wallet leaves no current one; the replaced wallet does not come back.
    EXPECT_EQ(CoinController::Instance(), nullptr);
}

TEST_F(CoinControllerTest, ASecondWalletOnTheSameObjectGoesWithIt) {
    Open();
    Engine::Ref<SceneObject> object(wallet->Object());
    // The returned reference is dropped on purpose, because the new component is destroyed along
    // with the object before it could be used.
    wallet->Object().AddComponent<CoinController>();
    EXPECT_FALSE(object) << "replacing the first wallet took its object, the second's too";
    EXPECT_EQ(CoinController::Instance(), nullptr);
    // The world must still be able to run a frame after an object vanished while a component was
    // being added to it.
    world.Step(0.02f);
}

}  // namespace
}  // namespace Zelqor::Economy
