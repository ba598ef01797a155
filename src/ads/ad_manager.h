// The one component through which the game uses the ads SDK. It owns one ad of each format,
// loads them all on its first frame, reloads the interstitial and the rewarded ad after use, and
// offers static show and readiness operations to the rest of the game. The first manager is
// kept for the whole run (it survives scene loads); later ones destroy themselves.
//
// Threads: the SDK raises its events in its own context, possibly a worker thread. Whatever
// changes game state (rewards, reloads, the app-open ad's clean-up and log lines) is queued to
// the main loop first; only the app-open showing flag and the two ads that load completions
// store are touched in the SDK's context, and those are safe to share.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/ad_slot.h"
#include "platform/ads_sdk/ad_types.h"
#include "platform/ads_sdk/app_open.h"
#include "platform/ads_sdk/banner.h"
#include "platform/ads_sdk/interstitial.h"
#include "platform/ads_sdk/lifeline.h"
#include "platform/ads_sdk/main_loop_executor.h"
#include "platform/ads_sdk/rewarded_interstitial.h"
#include "platform/ads_sdk/rewarded_video.h"
#include "platform/core/component.h"
#include "platform/core/not_cloned.h"

namespace Zelqor::Ads {

class AdManager : public Engine::ComponentOf<AdManager> {
  public:
    // Receives the reward record the SDK reports (odul); the game's reward functions do not
    // read it.
    using RewardedVideoOdul = std::function<void(const Engine::Ads::Reward& odul)>;

    static Engine::Ref<AdManager> instance;

    // Ad unit ids; an empty id switches its format off.
    std::string bannerID;
    std::string interstitialID;
    std::string rewardedVideoID;
    std::string rewardedInterstitialID;
    std::string appOpenID;
    Engine::Ads::AdPosition bannerPozisyonu = Engine::Ads::AdPosition::Top;
    // Sent with the app-open load.
    Engine::Ads::ScreenOrientation orientation = Engine::Ads::ScreenOrientation::Portrait;

    // The ads this manager loaded and the state of showing them. Ads belong to the manager that
    // loaded them: a copy starts without any.
    struct Loaded {
        std::shared_ptr<Engine::Ads::Banner> bannerReklam;
        std::shared_ptr<Engine::Ads::Interstitial> interstitialReklam;
        Engine::Ads::AdSlot<Engine::Ads::RewardedInterstitial> rewardedInterstitialAd;
        std::shared_ptr<Engine::Ads::RewardedVideo> rewardedAd;
        Engine::Ads::AdSlot<Engine::Ads::AppOpen> appOpenAd;
        // Real time after which InsterstitialGoster requests anew instead of waiting.
        float interstitialIstekTimeoutZamani = 0;
        std::atomic<bool> isShowingAppOpenAd{false};
        Engine::RoutineHandle interstitialGosterRoutine;
        RewardedVideoOdul odulDelegate;
    };
    Engine::NotCloned<Loaded> loaded;

    // Each does nothing, or answers false, while no manager exists.
    static void BannerGoster();
    static void BannerGizle();
    static bool InterstitialHazirMi();
    static bool RewardedReklamHazirMi();
    static void InterstitialReklamAl();
    static void InsterstitialGoster();

    // Shows the shared manager's rewarded ad; odulFonksiyonu runs on the main loop once the
    // player has earned the reward. Callers that need a ready ad ask RewardedReklamHazirMi.
    void RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu);
    // Shows the rewarded interstitial of an opt-in offer; reward runs on the main loop once the
    // player has earned it (none: the player gets nothing). Nothing shows while none is loaded.
    void ShowRewardedInterstitialAd(std::function<void()> reward = nullptr);
    bool RewardedInterstitialReady() const;
    void ShowAppOpenAd();

  protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    using Line = Engine::Ads::Lifeline<AdManager>;

    void BannerReklamYukle();
    void InterstitialReklamYukle();
    void RewardedReklamYukle();
    void AppOpenReklamYukle();
    void rewardedInterstitialAdYukle();
    static Engine::Ads::AdRequest CreateAdRequest();
    // The handlers of the rewarded ad just created: the reward on the main loop, the rest logged.
    void ListenToRewardedAd();
    // The handlers of an app-open ad about to show: whether it shows, and what it logs.
    void ListenToAppOpenAd(Engine::Ads::AppOpen& ad);

    void InterstitialDelegate();
    void RewardedVideoOdullendir(const Engine::Ads::Reward& odul);
    static void HandleRewardedAdLoaded();
    static void HandleRewardedAdFailedToLoad();
    static void HandleRewardedAdOpening();
    static void HandleRewardedAdFailedToShow();
    static void HandleRewardedAdClosed();

    void OnAppStateChanged(Engine::Ads::AppState state);
    void adLoadCallback(std::shared_ptr<Engine::Ads::RewardedInterstitial> ad,
                        std::optional<Engine::Ads::AdError> error);
    void userEarnedRewardCallback(const Engine::Ads::Reward& reward);
    void DiscardAppOpenAd();

    Engine::Routine InterstitialGosterRoutineBody();
    float RealTime() const;

    // Runs step on the manager on the main loop during a coming frame, if it still lives then.
    // Callable from any thread.
    static void QueueToMainLoop(const std::shared_ptr<Line>& line,
                                std::function<void(AdManager&)> step);

    // A handler that queues step(manager, args...) to the main loop.
    template <class... A, class Fn>
    std::function<void(const A&...)> OnMainLoop(Fn step) const {
        return [line = run_.line, step](const A&... args) {
            QueueToMainLoop(line, [step, args...](AdManager& m) { step(m, args...); });
        };
    }
    // A handler that runs step(manager, args...) in the SDK's event context.
    template <class... A, class Fn>
    std::function<void(const A&...)> InEventContext(Fn step) const {
        return [line = run_.line, step](const A&... args) {
            line->With([&](AdManager& m) { step(m, args...); });
        };
    }

    // The manager's ties to the SDK and the reward it has yet to give; a copy makes its own.
    struct Running {
        std::shared_ptr<Line> line;
        // Touched on the main loop only.
        std::function<void()> rewardedInterstitialReward;
        Engine::Ads::Subscription appStateSubscription;
    };
    Engine::NotCloned<Running> run_;
};

}  // namespace Zelqor::Ads
