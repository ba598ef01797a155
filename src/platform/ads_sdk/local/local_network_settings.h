// How the local test network behaves. Set in a small settings file of "key = value" lines
// (blank lines and lines starting with "#" are skipped) or one option at a time:
//
//   <format>.fillRate = 0..1       share of loads that fill (default 1)
//   <format>.loadDelay = 0..3600   seconds of real time a load takes (default 0.5)
//   <format>.failure = none | loadError | neverLoads | showError
//       with <format> one of banner, interstitial, rewarded, rewardedInterstitial, appOpen
//   consent.required = true | false          the player must answer the consent form
//   consent.formAvailable = true | false     a consent form can be loaded
//   consent.failure = none | update | load | show
//   events.workerThread = true | false       raise ad events on a worker thread (default true)
//   rewardCountdown = 0..3600                seconds a rewarded ad runs before it pays (5)
//   seed = integer                           seed of the fill-rate draws
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ads_sdk/ad_types.h"

namespace Engine::Ads {

enum class LoadFailure { None, LoadError, NeverLoads, ShowError };
enum class ConsentFailure { None, Update, Load, Show };

struct FormatBehaviour {
    double fillRate = 1.0;
    float loadDelay = 0.5f;
    LoadFailure failure = LoadFailure::None;
};

struct LocalNetworkSettings {
    std::array<FormatBehaviour, kAdFormatCount> formats{};
    bool consentRequired = false;
    bool consentFormAvailable = true;
    ConsentFailure consentFailure = ConsentFailure::None;
    bool eventsOnWorkerThread = true;
    float rewardCountdown = 5.0f;
    uint32_t seed = 1;

    FormatBehaviour& For(AdFormat format) { return formats[static_cast<size_t>(format)]; }
    const FormatBehaviour& For(AdFormat format) const {
        return formats[static_cast<size_t>(format)];
    }

    // Sets one key; answers an error text that names the fix, or an empty text.
    std::string Apply(std::string_view key, std::string_view value);
    // "key=value" as given on the command line.
    std::string ApplyOption(std::string_view option);
    // Applies every line of the file; the error names the file and the line.
    std::string ApplyFile(const std::string& path);
};

}  // namespace Engine::Ads
