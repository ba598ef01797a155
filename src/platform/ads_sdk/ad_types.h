// The plain values of the ads SDK: formats, banner placement, orientation, errors, rewards and
// paid values, and the app's foreground state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Ads {

enum class AdFormat { Banner, Interstitial, Rewarded, RewardedInterstitial, AppOpen };
inline constexpr size_t kAdFormatCount = 5;

// The name used in settings and messages: "banner", "interstitial", "rewarded",
// "rewardedInterstitial", "appOpen".
std::string_view FormatName(AdFormat format);
std::optional<AdFormat> FormatFromName(std::string_view name);
// Full-screen formats that pay a reward when watched to the end.
bool IsRewardedFormat(AdFormat format);

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

struct AdSize {
    int width = 320;
    int height = 50;
    // The standard banner, in density-independent pixels.
    static AdSize Standard() { return {320, 50}; }
    friend bool operator==(AdSize, AdSize) = default;
};

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct AdError {
    int code = 0;
    std::string message;
};

// What a rewarded format reports when the player has earned its reward.
struct Reward {
    std::string type;
    double amount = 0;
};

// What an impression earned, in millionths of the currency unit.
struct PaidValue {
    std::string currencyCode;
    int64_t value = 0;
};

enum class AppState { Background, Foreground };

}  // namespace Engine::Ads
