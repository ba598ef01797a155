// A simulated ad network that runs on this machine and never reaches the internet: every format
// loads after its configured delay of real time (or fails as configured), full-screen ads stay
// on screen until the player closes them, rewarded formats pay once their countdown has run
// out, and the consent form waits for the player's answer. Events are raised on a worker thread
// by default, as a real network would, so that the game's main-loop queueing is exercised.
//
// Headless, tests drive it through the members below "Driving"; in the windowed game the ad
// overlay drives it from the player's clicks.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/ads_sdk/ad_network.h"
#include "platform/ads_sdk/local/event_thread.h"
#include "platform/ads_sdk/local/local_network_settings.h"

namespace Engine::Ads {

class LocalAdNetwork : public AdNetwork {
  public:
    explicit LocalAdNetwork(LocalNetworkSettings settings = {});
    ~LocalAdNetwork() override;

    void Load(LoadOrder order, LoadDone done) override;
    void Show(AdFormat format, const std::string& unitId, ShowListener listener) override;
    void UpdateBanner(const BannerState& state) override;
    void Dispatch(std::function<void()> fn) override;
    void UpdateConsent(const ConsentRequestParameters& parameters, ConsentCompletion done) override;
    bool IsConsentFormAvailable() const override;
    ConsentStatus GetConsentStatus() const override;
    void LoadConsentForm(ConsentCompletion done) override;
    void ShowConsentForm(ConsentCompletion done) override;
    void OnFrame(float realtimeSinceStartup) override;
    void Stop() override;

    const LocalNetworkSettings& Settings() const { return settings_; }

    // --- Driving ------------------------------------------------------------------------
    struct LoadRecord {
        AdFormat format;
        std::string unitId;
        std::vector<std::string> keywords;
        std::optional<ScreenOrientation> orientation;
    };
    struct OnScreenAd {
        AdFormat format;
        std::string unitId;
        // Seconds until a rewarded format pays; 0 once it has.
        float rewardCountdown = 0;
        bool rewardEarned = false;
    };

    // Every load asked for, in order.
    std::vector<LoadRecord> Loads() const;
    size_t LoadCount(AdFormat format) const;
    // Loads that have not completed yet (including those that never will).
    size_t PendingLoadCount(AdFormat format) const;
    // The pending loads of format complete in the next frame, whatever their delay (those
    // configured never to load included).
    void FinishPendingLoads(AdFormat format);
    // Full-screen ads that went on screen.
    size_t ShowCount(AdFormat format) const;
    std::optional<OnScreenAd> OnScreen() const;
    // The player closes the ad on screen; a rewarded format whose countdown has not run out
    // pays nothing.
    void CloseAd();
    // The player watches the ad on screen to the end (a rewarded format pays), then closes it.
    void WatchToEnd();
    // Banners that have not been destroyed.
    std::vector<BannerState> Banners() const;

    bool ConsentFormOnScreen() const;
    // The player answers the consent form on screen, agreeing to ads chosen for them or not;
    // either answer is a choice made, so consent is obtained.
    void AnswerConsentForm(bool personalisedAds = true);
    // The last answer given; none before the first.
    std::optional<bool> PersonalisedAdsChosen() const;
    std::optional<ConsentRequestParameters> LastConsentRequest() const;

    // Returns once every event handed to the worker thread so far has been raised.
    void Settle();

  private:
    struct PendingLoad {
        AdFormat format;
        double due;
        std::optional<AdError> outcome;
        LoadDone done;
    };
    struct Showing {
        OnScreenAd ad;
        ShowListener listener;
    };
    using Posts = std::vector<std::function<void()>>;

    void PostAll(Posts& posts);
    static void Earn(Showing& showing, Posts& posts);

    const LocalNetworkSettings settings_;
    EventThread events_;

    mutable std::mutex mutex_;
    std::mt19937 random_;
    double now_ = 0;
    std::vector<LoadRecord> loads_;
    std::vector<PendingLoad> pending_;
    std::optional<Showing> showing_;
    std::vector<size_t> showCounts_;
    std::vector<BannerState> banners_;
    bool consentUpdated_ = false;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    std::optional<ConsentRequestParameters> lastConsentRequest_;
    ConsentCompletion consentFormDone_;
    std::optional<bool> personalisedAds_;
    bool stopped_ = false;
};

}  // namespace Engine::Ads
