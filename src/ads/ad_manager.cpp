/*
 * Loads, shows and replaces ads of five formats. Start-up fills the loaded struct, the static
 * operations reach the first manager through instance, and SDK events that need the manager come
 * back through handlers holding its Line instead of a bare pointer. Such a handler either runs its
 * step in the event's own context or queues it for the main loop, and the step is dropped once the
 * line is cut. Interstitial, rewarded and rewarded interstitial ads are requested again after use.
 * The line must exist before a handler is built on it, and an ad's handlers are attached before it
 * is loaded or shown.
 */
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

// --- Creation and start-up --------------------------------------------------------------

void AdManager::OnCreated() {
    // InEventContext copies run_.line when it builds a handler, so the line has to exist before
    // the subscription below.
    run_.line = Line::To(*this);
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
    run_.appStateSubscription = Engine::Ads::AppStateNotice::Subscribe(
        InEventContext<AppState>([](AdManager& m, AppState state) { m.OnAppStateChanged(state); }));
}

// A duplicate manager loads nothing, so a scene that brings its own manager causes no second round
// of requests.
void AdManager::OnFirstFrame() {
    if (instance.Get() != this)
        return;
    BannerReklamYukle();
    InterstitialReklamYukle();
    RewardedReklamYukle();
    AppOpenReklamYukle();
    rewardedInterstitialAdYukle();
}

// Also runs for a duplicate, which left OnCreated before subscribing and has no banner; hence the
// checks.
void AdManager::OnDestroyed() {
    if (run_.appStateSubscription)
        Engine::Ads::AppStateNotice::Unsubscribe(run_.appStateSubscription);
    // After this no SDK handler reaches this manager.
    if (run_.line)
        run_.line->Cut();
    if (loaded.bannerReklam)
        loaded.bannerReklam->Destroy();
}

float AdManager::RealTime() const {
    return Time().realtimeSinceStartup;
}

// The queued closure shares ownership of the line, not of the manager, so it can outlive the
// manager; With then skips the step. That test is made when the step runs, not when it is queued.
void AdManager::QueueToMainLoop(const std::shared_ptr<Line>& line,
                                std::function<void(AdManager&)> step) {
    Engine::Ads::MainLoopExecutor::ExecuteInUpdate(
        [line, step = std::move(step)] { line->With(step); });
}

// --- Banner ------------------------------------------------------------------------------

void AdManager::BannerReklamYukle() {
    if (bannerID.empty())
        return;
    loaded.bannerReklam =
        Engine::Ads::Banner::Create(bannerID, Engine::Ads::AdSize::Standard(), bannerPozisyonu);
    loaded.bannerReklam->Load(AdRequest{});
    // The banner comes on screen only through BannerGoster.
    loaded.bannerReklam->Hide();
}

// Creates the banner on demand if start-up has not done so. The pointer is tested again afterwards
// because an empty bannerID still leaves it null.
void AdManager::BannerGoster() {
    AdManager* m = instance.Get();
    if (!m)
        return;
    if (!m->loaded.bannerReklam)
        m->BannerReklamYukle();
    if (m->loaded.bannerReklam)
        m->loaded.bannerReklam->Show();
}

void AdManager::BannerGizle() {
    AdManager* m = instance.Get();
    if (m && m->loaded.bannerReklam)
        m->loaded.bannerReklam->Hide();
}

// --- Interstitial ------------------------------------------------------------------------

void AdManager::InterstitialReklamYukle() {
    if (interstitialID.empty())
        return;
    // The old ad is destroyed before its pointer is overwritten, so a call during a pending
    // request abandons that request.
    if (loaded.interstitialReklam)
        loaded.interstitialReklam->Destroy();
    loaded.interstitialReklam = Engine::Ads::Interstitial::Create(interstitialID);
    // A closed ad is spent: the next one is asked for at once.
    loaded.interstitialReklam->Closed.Subscribe(
        OnMainLoop<>([](AdManager& m) { m.InterstitialDelegate(); }));
    loaded.interstitialReklam->Load(AdRequest{});
    // A request unanswered by then counts as lost, and the next show asks again.
    loaded.interstitialIstekTimeoutZamani = RealTime() + 10.0f;
}

void AdManager::InterstitialDelegate() {
    InterstitialReklamYukle();
}

bool AdManager::InterstitialHazirMi() {
    AdManager* m = instance.Get();
    return m && m->loaded.interstitialReklam && m->loaded.interstitialReklam->IsLoaded();
}

void AdManager::InterstitialReklamAl() {
    AdManager* m = instance.Get();
    if (!m)
        return;
    if (!m->loaded.interstitialReklam || !m->loaded.interstitialReklam->IsLoaded())
        m->InterstitialReklamYukle();
}

// Shows a loaded interstitial at once, otherwise waits about 2.5 s for one. Example: for a request
// made at 100 s the limit is 110 s, so a show at 104 s keeps that request and waits until 106.5 s,
// while a show at 112 s requests again, moves the limit to 122 s and waits until 114.5 s.
void AdManager::InsterstitialGoster() {
    AdManager* m = instance.Get();
    if (!m)
        return;
    if (!m->loaded.interstitialReklam) {
        m->InterstitialReklamYukle();
        // Still null when interstitialID is empty, and the lines below dereference it.
        if (!m->loaded.interstitialReklam)
            return;
    }
    // A new show replaces the wait of an earlier one.
    if (m->loaded.interstitialGosterRoutine) {
        m->StopRoutine(m->loaded.interstitialGosterRoutine);
        m->loaded.interstitialGosterRoutine = {};
    }
    if (m->loaded.interstitialReklam->IsLoaded()) {
        m->loaded.interstitialReklam->Show();
        return;
    }
    // The pending request is older than 10 s.
    if (m->RealTime() >= m->loaded.interstitialIstekTimeoutZamani)
        m->InterstitialReklamYukle();
    // Shown as soon as it loads, if that is soon enough.
    m->loaded.interstitialGosterRoutine = m->StartRoutine(m->InterstitialGosterRoutineBody());
}

// Polls once per frame and reads loaded.interstitialReklam anew each time, so it follows an ad
// that was replaced during the wait.
Engine::Routine AdManager::InterstitialGosterRoutineBody() {
    const float deadline = RealTime() + 2.5f;
    for (;;) {
        if (loaded.interstitialReklam && loaded.interstitialReklam->IsLoaded()) {
            loaded.interstitialReklam->Show();
            co_return;
        }
        // Tested after readiness, so an ad found loaded in the first frame past the deadline is
        // still shown; one that loads later is left for the next show.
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
    loaded.rewardedAd = Engine::Ads::RewardedVideo::Create(rewardedVideoID);
    // Attached before Load, so that a quick answer cannot arrive with nobody listening.
    ListenToRewardedAd();
    loaded.rewardedAd->Load(AdRequest{});
}

// Only the reward step needs the manager, so it goes through the line to the main loop; the other
// five just log and run wherever the SDK raises them.
void AdManager::ListenToRewardedAd() {
    loaded.rewardedAd->UserEarnedReward.Subscribe(OnMainLoop<Reward>(
        [](AdManager& m, const Reward& odul) { m.RewardedVideoOdullendir(odul); }));
    loaded.rewardedAd->Loaded.Subscribe([] { HandleRewardedAdLoaded(); });
    loaded.rewardedAd->FailedToLoad.Subscribe(
        [](const AdError&) { HandleRewardedAdFailedToLoad(); });
    loaded.rewardedAd->Opening.Subscribe([] { HandleRewardedAdOpening(); });
    loaded.rewardedAd->FailedToShow.Subscribe(
        [](const AdError&) { HandleRewardedAdFailedToShow(); });
    loaded.rewardedAd->Closed.Subscribe([] { HandleRewardedAdClosed(); });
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
    return m && m->loaded.rewardedAd && m->loaded.rewardedAd->IsLoaded();
}

// Works on the shared manager whichever instance it is called on. The function is stored before
// Show because the reward arrives later, through RewardedVideoOdullendir.
void AdManager::RewardedReklamGoster(RewardedVideoOdul odulFonksiyonu) {
    AdManager* shared = instance.Get();
    if (!shared)
        return;
    shared->loaded.odulDelegate = std::move(odulFonksiyonu);
    // No readiness check: the SDK answers a show of an unloaded ad itself.
    if (shared->loaded.rewardedAd)
        shared->loaded.rewardedAd->Show();
}

void AdManager::RewardedVideoOdullendir(const Reward& odul) {
    RewardedReklamYukle();
    // The function stays stored; the next RewardedReklamGoster replaces it.
    if (loaded.odulDelegate)
        loaded.odulDelegate(odul);
}

// --- App-open ----------------------------------------------------------------------------

AdRequest AdManager::CreateAdRequest() {
    AdRequest request;
    request.AddKeyword("game");
    return request;
}

// The completion captures the line by value because it can outlive the manager. The ad goes into
// its slot at once, in the SDK's context, while the log lines wait for the main loop; a failed
// load leaves the slot as it was.
void AdManager::AppOpenReklamYukle() {
    if (appOpenID.empty())
        return;
    Engine::Ads::AppOpen::Load(
        appOpenID, orientation, CreateAdRequest(),
        [line = run_.line](std::shared_ptr<Engine::Ads::AppOpen> ad, std::optional<AdError> error) {
            if (error) {
                QueueToMainLoop(line, [](AdManager&) { Engine::Log::Info("appopen not loading"); });
                return;
            }
            QueueToMainLoop(line, [](AdManager&) {
                Engine::Log::Info("AppOpenAd loaded.Please background the app and return.");
            });
            line->With([&](AdManager& m) { m.loaded.appOpenAd.Set(ad); });
        });
}

void AdManager::OnAppStateChanged(AppState state) {
    if (state == AppState::Foreground)
        ShowAppOpenAd();
}

void AdManager::DiscardAppOpenAd() {
    if (auto ad = loaded.appOpenAd.Take())
        ad->Destroy();
}

// The showing flag is not set here but by the Presented handler, so it follows what the SDK
// reports and not what was asked for.
void AdManager::ShowAppOpenAd() {
    if (loaded.isShowingAppOpenAd)
        return;
    // This copy of the pointer keeps the ad alive through Show even if a load completion puts
    // another in the slot meanwhile.
    std::shared_ptr<Engine::Ads::AppOpen> ad = loaded.appOpenAd.Get();
    if (!ad)
        return;
    ListenToAppOpenAd(*ad);
    ad->Show();
}

// The flag changes directly in the SDK's context, so ShowAppOpenAd sees it without waiting for a
// frame; it is atomic for that reason. A dismissal and a failed show both lower the flag and queue
// the discarding of the ad.
void AdManager::ListenToAppOpenAd(Engine::Ads::AppOpen& ad) {
    ad.DismissedFullScreenContent.Subscribe(InEventContext<>([](AdManager& m) {
        m.loaded.isShowingAppOpenAd = false;
        QueueToMainLoop(m.run_.line, [](AdManager& mm) {
            Engine::Log::Info("AppOpenAd dismissed.");
            mm.DiscardAppOpenAd();
        });
    }));
    ad.FailedToPresentFullScreenContent.Subscribe(
        InEventContext<AdError>([](AdManager& m, const AdError&) {
            m.loaded.isShowingAppOpenAd = false;
            QueueToMainLoop(m.run_.line, [](AdManager& mm) { mm.DiscardAppOpenAd(); });
        }));
    ad.PresentedFullScreenContent.Subscribe(InEventContext<>([](AdManager& m) {
        m.loaded.isShowingAppOpenAd = true;
        QueueToMainLoop(m.run_.line, [](AdManager&) { Engine::Log::Info("AppOpenAd presented."); });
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
        [line = run_.line](std::shared_ptr<Engine::Ads::RewardedInterstitial> ad,
                           std::optional<AdError> error) {
            line->With([&](AdManager& m) { m.adLoadCallback(std::move(ad), error); });
        });
}

void AdManager::adLoadCallback(std::shared_ptr<Engine::Ads::RewardedInterstitial> ad,
                               std::optional<AdError> error) {
    if (!error)
        loaded.rewardedInterstitialAd.Set(std::move(ad));
}

// Holds its own reference while asking IsLoaded, since a load completion may replace the ad in the
// slot from another thread.
bool AdManager::RewardedInterstitialReady() const {
    const std::shared_ptr<Engine::Ads::RewardedInterstitial> ad =
        loaded.rewardedInterstitialAd.Get();
    return ad && ad->IsLoaded();
}

// With no ad in the slot the new reward is dropped and one stored earlier stays. Otherwise it is
// stored before Show, to be in place when the earned event comes; a null function clears an older
// one.
void AdManager::ShowRewardedInterstitialAd(std::function<void()> reward) {
    std::shared_ptr<Engine::Ads::RewardedInterstitial> ad = loaded.rewardedInterstitialAd.Get();
    if (!ad)
        return;
    run_.rewardedInterstitialReward = std::move(reward);
    ad->Show(InEventContext<Reward>(
        [](AdManager& m, const Reward& reward) { m.userEarnedRewardCallback(reward); }));
}

void AdManager::userEarnedRewardCallback(const Reward&) {
    rewardedInterstitialAdYukle();
    // The offer the player opted into pays on the main loop, where game state may change.
    QueueToMainLoop(run_.line, [](AdManager& m) {
        // Emptied before the call, so a repeated event pays nothing, and a reward function that
        // starts another show can store its own reward without it being cleared afterwards.
        if (auto reward = std::exchange(m.run_.rewardedInterstitialReward, nullptr))
            reward();
    });
}

}  // namespace Zelqor::Ads
