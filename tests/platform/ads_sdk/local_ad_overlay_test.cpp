/*
 * Checks the overlay that draws the local network's ads in the world: a full-screen panel with a
 * close control, a consent panel with two answers, and strips for banners. The network holds the
 * state and the overlay follows it as frames run. Tests press its buttons by invoking onClick, and
 * the outcome comes back through the events and callbacks of the ad classes.
 */
#include "platform/ads_sdk/local/local_ad_overlay.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/ads_sdk/banner.h"
#include "platform/ads_sdk/consent.h"
#include "platform/ads_sdk/interstitial.h"
#include "platform/ads_sdk/rewarded_video.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "tests/platform/ads_sdk/local_network_fixture.h"

using namespace Engine::Ads;

class LocalAdOverlayThreads : public Zelqor::Testing::LocalNetworkTest {
  protected:
    LocalAdOverlay& Open(LocalNetworkSettings settings = DefaultSettings()) {
        Install(settings);
        return LocalAdOverlay::Create(world, network);
    }
};

TEST_F(LocalAdOverlayThreads, ShowsAFullScreenAdUntilItsCloseControlIsClicked) {
    LocalAdOverlay& overlay = Open();
    Step();
    // The panel exists from the start and is inactive while no ad is on screen.
    EXPECT_FALSE(overlay.AdPanel()->ActiveSelf());
    auto ad = Interstitial::Create("inter-unit");
    std::atomic<int> closed{0};
    ad->Closed.Subscribe([&] { ++closed; });
    ad->Load(AdRequest{});
    Run(1.0f);
    ad->Show();
    Step();
    ASSERT_TRUE(overlay.AdPanel()->ActiveSelf());
    EXPECT_EQ(overlay.AdTitle()->text, "Test ad: interstitial\ninter-unit");
    // An interstitial pays no reward, so the line is empty instead of counting down.
    EXPECT_EQ(overlay.RewardText()->text, "");

    overlay.CloseButton()->onClick.Invoke();
    Step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(overlay.AdPanel()->ActiveSelf());
}

TEST_F(LocalAdOverlayThreads, CountsARewardedAdDownToItsReward) {
    auto settings = DefaultSettings();
    settings.rewardCountdown = 3.0f;
    LocalAdOverlay& overlay = Open(settings);
    auto ad = RewardedVideo::Create("rewarded-unit");
    std::atomic<int> rewards{0};
    ad->UserEarnedReward.Subscribe([&](const Reward&) { ++rewards; });
    ad->Load(AdRequest{});
    Run(1.0f);
    ad->Show();
    Step();
    // The text gives whole seconds and counts a started one in full: with about 1.4 of the three
    // seconds left, the next reading says 2.
    EXPECT_EQ(overlay.RewardText()->text, "Reward in 3 s");
    Run(1.5f);
    EXPECT_EQ(overlay.RewardText()->text, "Reward in 2 s");
    Run(1.5f);
    EXPECT_EQ(overlay.RewardText()->text, "Reward earned");
    EXPECT_EQ(rewards, 1);
    // The reward came when the countdown ran out, so closing must not pay it again.
    overlay.CloseButton()->onClick.Invoke();
    Step();
    EXPECT_EQ(rewards, 1);
}

// The form offers the choices it names; either answer is a choice made and lets the game go on.
TEST_F(LocalAdOverlayThreads, TheConsentFormWaitsForOneOfItsTwoAnswers) {
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "consent" : "do not consent");
        auto settings = DefaultSettings();
        settings.consentRequired = true;
        LocalAdOverlay& overlay = Open(settings);
        ConsentInfo::Update({}, nullptr);
        Step();
        std::atomic<int> answered{0};
        // The form is shown from its load completion, and the callback given to Show() runs once
        // an answer is chosen. That is why answered is checked after the click.
        ConsentForm::Load([&](std::shared_ptr<ConsentForm> form, std::optional<FormError>) {
            form->Show([&](std::optional<FormError> error) {
                EXPECT_FALSE(error);
                ++answered;
            });
        });
        Run(0.3f);
        ASSERT_TRUE(overlay.ConsentPanel()->ActiveSelf());
        (agree ? overlay.AnswerButton() : overlay.RefuseButton())->onClick.Invoke();
        Run(0.3f);
        EXPECT_EQ(answered, 1);
        // This status means that a choice was made, not which one: refusing leads to it too, and
        // PersonalisedAdsChosen() tells the answers apart.
        EXPECT_EQ(ConsentInfo::Status(), ConsentStatus::Obtained);
        EXPECT_EQ(network->PersonalisedAdsChosen(), agree);
        EXPECT_FALSE(overlay.ConsentPanel()->ActiveSelf());
        // Both rounds share one world, so this round's overlay is destroyed, with a frame to carry
        // that out, before its network is shut down.
        world.Destroy(overlay.Object());
        Step();
        Engine::Ads::AdsSdk::Shutdown();
    }
}

TEST_F(LocalAdOverlayThreads, DrawsVisibleLoadedBannersAtTheirPlaceAcrossSceneLoads) {
    LocalAdOverlay& overlay = Open();
    world.Scenes().Register("Next", [](Engine::World&) {});
    auto banner = Banner::Create("banner-unit", AdSize::Standard(), AdPosition::BottomRight);
    banner->Load(AdRequest{});
    // A strip needs a banner that is both shown and loaded, so there is none until the delay has
    // passed.
    banner->Show();
    Step();
    EXPECT_TRUE(overlay.BannerStrips().empty());  // not loaded yet
    Run(1.0f);
    ASSERT_EQ(overlay.BannerStrips().size(), 1u);
    Engine::SceneObject* strip = overlay.BannerStrips().begin()->second.Get();
    ASSERT_TRUE(strip);
    auto& rect = Engine::UI::RectTransform::Of(*strip);
    // Anchors run from (0, 0) at the bottom left to (1, 1) at the top right, so the bottom right
    // corner is (1, 0).
    EXPECT_EQ(rect.AnchorMin(), (Engine::Vec2{1, 0}));
    EXPECT_EQ(rect.Size(), (Engine::Vec2{320, 50}));

    // The banner belongs to the network and not to a scene, so its strip has to be there after the
    // change as well.
    world.Scenes().LoadScene("Next");
    Step();
    EXPECT_EQ(overlay.BannerStrips().size(), 1u);
    banner->Hide();
    Step();
    EXPECT_TRUE(overlay.BannerStrips().empty());
}
