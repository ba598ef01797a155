#include "ads/ad_manager.h"

#include <string>
#include <utility>

#include "platform/ads_sdk/ad_request.h"
#include "platform/ads_sdk/app_state_notice.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Zelqor::Ads {

using Engine::Ads::AdError;
using Engine::Ads::AdRequest;
using Engine::Ads::AppState;
using Engine::Ads::PaidValue;
using Engine::Ads::Reward;

Engine::Ref<AdManager> AdManager::instance;

AdManager::AdManager(const AdManager& other)
    : Engine::ComponentOf<AdManager>(other),
      bannerID(other.bannerID),
      interstitialID(other.interstitialID),
      rewardedVideoID(other.rewardedVideoID),
      rewardedInterstitialID(other.rewardedInterstitialID),
      appOpenID(other.appOpenID),
      bannerPozisyonu(other.bannerPozisyonu),
      orientation(other.orientation) {}

// --- Creation and start-up --------------------------------------------------------------

void AdManager::OnCreated() {
    line_ = Line::To(*this);
    // The first manager is the shared one and survives scene loads.
    if (!instance) {
        instance = this;
        GetWorld().DontDestroyOnLoad(Object());
    } else if (instance.Get() != this) {
        // A later one goes, with its whole object.
        GetWorld().Destroy(Object());
        return;
    }
    // Hear the app moving to the foreground or the background.
    appStateSubscription_ = Engine::Ads::AppStateNotice::Subscribe(
        InEventContext<AppState>([](AdManager& m, AppState state) { m.OnAppStateChanged(state); }));
}

void AdManager::OnFirstFrame() {
    if (instance.Get() != this)
        return;
    BannerReklamYukle();
    InterstitialReklamYukle();
    RewardedReklamYukle();
    AppOpenReklamYukle();
    rewardedInterstitialAdYukle();
}

void AdManager::OnDestroyed() {
    if (appStateSubscription_)
        Engine::Ads::AppStateNotice::Unsubscribe(appStateSubscription_);
    // After this no SDK handler reaches this manager.
    if (line_)
        line_->Cut();
    if (bannerReklam)
        bannerReklam->Destroy();
}

float AdManager::RealTime() const {
    return Time().realtimeSinceStartup;
}

void AdManager::QueueToMainLoop(const std::shared_ptr<Line>& line,
                                std::function<void(AdManager&)> step) {
    Engine::Ads::MainLoopExecutor::ExecuteInUpdate(
        [line, step = std::move(step)] { line->With(step); });
}

// --- Banner ------------------------------------------------------------------------------

void AdManager::BannerReklamYukle() {
    if (bannerID.empty())
        return;
    bannerReklam =
        Engine::Ads::Banner::Create(bannerID, Engine::Ads::AdSize::Standard(), bannerPozisyonu);
    bannerReklam->Load(AdRequest{});
    // The banner comes on screen only through BannerGoster.
    bannerReklam->Hide();
}

void AdManager::BannerGoster() {
    AdManager* m = instance.Get();
    if (!m)
        return;
    if (!m->bannerReklam)
        m->BannerReklamYukle();
    if (m->bannerReklam)
        m->bannerReklam->Show();
}

void AdManager::BannerGizle() {
    AdManager* m = instance.Get();
    if (m && m->bannerReklam)
        m->bannerReklam->Hide();
}

// --- Interstitial ------------------------------------------------------------------------

void AdManager::InterstitialReklamYukle() {
    if (interstitialID.empty())
        return;
    if (interstitialReklam)
        interstitialReklam->Destroy();
    interstitialReklam = Engine::Ads::Interstitial::Create(interstitialID);
    // A closed ad is spent: the next one is asked for at once.
    interstitialReklam->Closed.Subscribe(
        OnMainLoop<>([](AdManager& m) { m.InterstitialDelegate(); }));
    interstitialReklam->Load(AdRequest{});
    // A request unanswered by then counts as lost, and the next show asks again.
    interstitialIstekTimeoutZamani = RealTime() + 10.0f;
}

void AdManager::InterstitialDelegate() {
    InterstitialReklamYukle();
}

bool AdManager::InterstitialHazirMi() {
    AdManager* m = instance.Get();
    return m && m->interstitialReklam && m->interstitialReklam->IsLoaded();
}

void AdManager::InterstitialReklamAl() {
    AdManager* m = instance.Get();
    if (!m)
        return;
    if (!m->interstitialReklam || !m->interstitialReklam->IsLoaded())
        m->InterstitialReklamYukle();
}

void AdManager::InsterstitialGoster() {
    AdManager* m = instance.Get();
    if (!m)
        return;
    if (!m->interstitialReklam) {
        m->InterstitialReklamYukle();
        if (!m->interstitialReklam)
            return;
    }
    // A new show replaces the wait of an earlier one.
    if (m->interstitialGosterRoutine) {
        m->StopRoutine(m->interstitialGosterRoutine);
        m->interstitialGosterRoutine = {};
    }
    if (m->interstitialReklam->IsLoaded()) {
        m->interstitialReklam->Show();
        return;
    }
    // The pending request is older than 10 s.
    if (m->RealTime() >= m->interstitialIstekTimeoutZamani)
        m->InterstitialReklamYukle();
    // Shown as soon as it loads, if that is soon enough.
    m->interstitialGosterRoutine = m->StartRoutine(m->InterstitialGosterRoutineBody());
}

Engine::Routine AdManager::InterstitialGosterRoutineBody() {
    const float deadline = RealTime() + 2.5f;
    for (;;) {
        if (interstitialReklam && interstitialReklam->IsLoaded()) {
            interstitialReklam->Show();
            co_return;
        }
        if (RealTime() > deadline)
            co_return;
        co_await Engine::Wait::NextFrame();
    }
}

// --- Rewarded ----------------------------------------------------------------------------

void AdManager::RewardedReklamYukle() {
    if (rewardedVideoID.empty())
        return;
    // An earlier ad is replaced, not destroyed.
    rewardedAd = Engine::Ads::RewardedVideo::Create(rewardedVideoID);
    ListenToRewardedAd();
    rewardedAd->Load(AdRequest{});
}

void AdManager::ListenToRewardedAd() {
    rewardedAd->UserEarnedReward.Subscribe(OnMainLoop<Reward>(
        [](AdManager& m, const Reward& odul) { m.RewardedVideoOdullendir(odul); }));
    rewardedAd->Loaded.Subscribe([] { HandleRewardedAdLoaded(); });
    rewardedAd->FailedToLoad.Subscribe([](const AdError&) { HandleRewardedAdFailedToLoad(); });
    rewardedAd->Opening.Subscribe([] { HandleRewardedAdOpening(); });
    rewardedAd->FailedToShow.Subscribe([](const AdError&) { HandleRewardedAdFailedToShow(); });
    rewardedAd->Closed.Subscribe([] { HandleRewardedAdClosed(); });
}

void AdManager::HandleRewardedAdLoaded() {
    Engine::Log::Info("HandleRewardedAdLoaded event received");
}

void AdManager::HandleRewardedAdFailedToLoad() {
    Engine::Log::Info("HandleRewardedAdFailedToLoad event received");
}

void AdManager::HandleRewardedAdOpening() {
    Engine::Log::Info("HandleRewardedAdOpening event received");
}

void AdManager::HandleRewardedAdFailedToShow() {
    Engine::Log::Info("HandleRewardedAdFailedToShow event received");
}

void AdManager::HandleRewardedAdClosed() {
    Engine::Log::Info("HandleRewardedAdClosed event received");
}

bool AdManager::RewardedReklamHazirMi() {
    AdManager* m = instance.Get();
    return m && m->rewardedAd && m->rewardedAd->IsLoaded();
}

void AdManager::RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu) {
    AdManager* shared = instance.Get();
    if (!shared)
        return;
    shared->odulDelegate = std::move(odulFonksiyonu);
    // No readiness check: the SDK answers a show of an unloaded ad itself.
    if (shared->rewardedAd)
        shared->rewardedAd->Show();
}

void AdManager::RewardedVideoOdullendir(const Reward& odul) {
    RewardedReklamYukle();
    // The function stays stored; the next RewardedReklamGoster replaces it.
    if (odulDelegate)
        odulDelegate(odul);
}

// --- App-open ----------------------------------------------------------------------------

AdRequest AdManager::CreateAdRequest() {
    AdRequest request;
    request.AddKeyword("game");
    return request;
}

void AdManager::AppOpenReklamYukle() {
    if (appOpenID.empty())
        return;
    Engine::Ads::AppOpen::Load(
        appOpenID, orientation, CreateAdRequest(),
        [line = line_](std::shared_ptr<Engine::Ads::AppOpen> ad, std::optional<AdError> error) {
            if (error) {
                QueueToMainLoop(line, [](AdManager&) { Engine::Log::Info("appopen not loading"); });
                return;
            }
            QueueToMainLoop(line, [](AdManager&) {
                Engine::Log::Info("AppOpenAd loaded.Please background the app and return.");
            });
            line->With([&](AdManager& m) { m.appOpenAd.Set(ad); });
        });
}

void AdManager::OnAppStateChanged(AppState state) {
    if (state == AppState::Foreground)
        ShowAppOpenAd();
}

void AdManager::DiscardAppOpenAd() {
    if (auto ad = appOpenAd.Take())
        ad->Destroy();
}

void AdManager::ShowAppOpenAd() {
    if (isShowingAppOpenAd)
        return;
    std::shared_ptr<Engine::Ads::AppOpen> ad = appOpenAd.Get();
    if (!ad)
        return;
    ListenToAppOpenAd(*ad);
    ad->Show();
}

void AdManager::ListenToAppOpenAd(Engine::Ads::AppOpen& ad) {
    ad.DismissedFullScreenContent.Subscribe(InEventContext<>([](AdManager& m) {
        m.isShowingAppOpenAd = false;
        QueueToMainLoop(m.line_, [](AdManager& mm) {
            Engine::Log::Info("AppOpenAd dismissed.");
            mm.DiscardAppOpenAd();
        });
    }));
    ad.FailedToPresentFullScreenContent.Subscribe(
        InEventContext<AdError>([](AdManager& m, const AdError&) {
            m.isShowingAppOpenAd = false;
            QueueToMainLoop(m.line_, [](AdManager& mm) { mm.DiscardAppOpenAd(); });
        }));
    ad.PresentedFullScreenContent.Subscribe(InEventContext<>([](AdManager& m) {
        m.isShowingAppOpenAd = true;
        QueueToMainLoop(m.line_, [](AdManager&) { Engine::Log::Info("AppOpenAd presented."); });
    }));
    ad.RecordedImpression.Subscribe(
        OnMainLoop<>([](AdManager&) { Engine::Log::Info("AppOpenAd recorded an impression."); }));
    ad.Paid.Subscribe(OnMainLoop<PaidValue>([](AdManager&, const PaidValue& value) {
        // The line has no closing parenthesis.
        Engine::Log::Info(std::string("AppOpenAd received a paid event.") + " (currency: " +
                          value.currencyCode + ", value: " + std::to_string(value.value));
    }));
}

// --- Rewarded interstitial ---------------------------------------------------------------

void AdManager::rewardedInterstitialAdYukle() {
    if (rewardedInterstitialID.empty())
        return;
    Engine::Ads::RewardedInterstitial::Load(
        rewardedInterstitialID, AdRequest{},
        [line = line_](std::shared_ptr<Engine::Ads::RewardedInterstitial> ad,
                       std::optional<AdError> error) {
            line->With([&](AdManager& m) { m.adLoadCallback(std::move(ad), error); });
        });
}

void AdManager::adLoadCallback(std::shared_ptr<Engine::Ads::RewardedInterstitial> ad,
                               std::optional<AdError> error) {
    if (!error)
        rewardedInterstitialAd.Set(std::move(ad));
}

bool AdManager::RewardedInterstitialReady() const {
    const std::shared_ptr<Engine::Ads::RewardedInterstitial> ad = rewardedInterstitialAd.Get();
    return ad && ad->IsLoaded();
}

void AdManager::ShowRewardedInterstitialAd(std::function<void()> reward) {
    std::shared_ptr<Engine::Ads::RewardedInterstitial> ad = rewardedInterstitialAd.Get();
    if (!ad)
        return;
    rewardedInterstitialReward_ = std::move(reward);
    ad->Show(InEventContext<Reward>(
        [](AdManager& m, const Reward& reward) { m.userEarnedRewardCallback(reward); }));
}

void AdManager::userEarnedRewardCallback(const Reward&) {
    rewardedInterstitialAdYukle();
    // The offer the player opted into pays on the main loop, where game state may change.
    QueueToMainLoop(line_, [](AdManager& m) {
        if (auto reward = std::exchange(m.rewardedInterstitialReward_, nullptr))
            reward();
    });
}

}  // namespace Zelqor::Ads
