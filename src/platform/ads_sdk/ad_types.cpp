/*
 * Converts ad formats to and from their names through a single table, and tells which formats pay
 * a reward.
 */
#include "platform/ads_sdk/ad_types.h"

#include <array>

namespace Engine::Ads {
namespace {
// Indexed by the enum's value, so the order must match the declaration of AdFormat: Rewarded is 2
// and finds "rewarded".
constexpr std::array<std::string_view, kAdFormatCount> kNames = {
    "banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"};
}  // namespace

std::string_view FormatName(AdFormat format) {
    return kNames[static_cast<size_t>(format)];
}

std::optional<AdFormat> FormatFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name)
            return static_cast<AdFormat>(i);
    }
    // The match is exact, so an unknown name or different capitals end here.
    return std::nullopt;
}

bool IsRewardedFormat(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

}  // namespace Engine::Ads
