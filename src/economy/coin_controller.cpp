#include "economy/coin_controller.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <locale>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/ui_tweens.h"
#include "save/prefs_util.h"

namespace Zelqor::Economy {

using Engine::UI::RectTransform;

namespace {

CoinController* g_instance = nullptr;

// At most this many coins fly in an animation built from the default source, one per this many
// coins of the difference.
constexpr int64_t kMaxDefaultCoins = 10;
constexpr int64_t kCoinsPerFlyingCoin = 10;

// Balances saturate at the ends of int instead of wrapping round.
int AddCoins(int balance, int coins) {
    const int64_t sum = int64_t{balance} + coins;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

std::string FormatCoins(int coins) {
    // The threshold is 50, not 999: 51 already takes the grouped form, which shows no separator
    // below 1000 (and, being above 50, is never negative).
    std::string digits = std::to_string(coins);
    if (coins <= 50)
        return digits + " $";
    const char separator = std::use_facet<std::numpunct<char>>(std::locale()).thousands_sep();
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits[i];
    }
    return grouped + " $";
}

CoinController* CoinController::Instance() {
    return g_instance;
}

// --- Lifecycle ---------------------------------------------------------------------------

void CoinController::OnCreated() {
    if (g_instance && g_instance != this) {
        GetWorld().DestroyImmediate(g_instance->Object());
        // The older wallet may have shared this object.
        if (!IsAlive())
            return;
    }
    g_instance = this;
}

void CoinController::OnFirstFrame() {
    // The stored balance, or the starting amount when none is stored; the starting amount is
    // not written until the balance first changes.
    int stored = Zelqor::Save::PrefsUtil::Coins();
    if (stored == -1)
        stored = coinsToStart;
    wallet_.coins = stored;
    SetCoinsText(wallet_.coins);

    // The pool of coin images, held in the animation container.
    if (!coinTemplate) {
        Engine::Log::Warning("CoinController has no coin template: coins will not fly");
        return;
    }
    Engine::SceneObject* container = animationContainer ? &animationContainer->Object() : nullptr;
    wallet_.coinPool =
        std::make_unique<Zelqor::Economy::ObjectPool>(coinTemplate->Object(), 1, container);
}

void CoinController::OnDestroyed() {
    if (g_instance == this)
        g_instance = nullptr;
}

// --- Balance -----------------------------------------------------------------------------

void CoinController::GiveCoins(int coins) {
    wallet_.coins = AddCoins(wallet_.coins, coins);
    Zelqor::Save::PrefsUtil::SetCoins(wallet_.coins);
    // Committed at once with whatever the coins paid for: a crash right after a payment or a
    // reward neither loses nor repeats it.
    Engine::Prefs::Save();
    SetCoinsText(wallet_.coins);
}

void CoinController::GiveCoinsIAP(int coins) {
    AnimateCoins(wallet_.coins, AddCoins(wallet_.coins, coins), std::nullopt);
    wallet_.coins = AddCoins(wallet_.coins, coins);
}

void CoinController::SetCoinsText(int coins) {
    if (coinsText)
        coinsText->text = FormatCoins(coins);
}

// --- Coin-fly animation ------------------------------------------------------------------

void CoinController::AnimateCoins(int fromCoinAmount, int toCoinAmount,
                                  std::optional<std::vector<RectTransform*>> fromRects) {
    const int64_t difference = int64_t{toCoinAmount} - fromCoinAmount;

    // Without a list: one coin per 10 of the difference (truncated toward zero), at most 10,
    // all from the default source; a difference below 10 flies none.
    if (!fromRects) {
        const int64_t count = std::min(difference / kCoinsPerFlyingCoin, kMaxDefaultCoins);
        fromRects.emplace(static_cast<size_t>(std::max<int64_t>(count, 0)), animateFrom.Get());
    }

    // Coin i carries the share (i + 1) / n of the difference, truncated; the last carries
    // toCoinAmount exactly. Each starts delayBetweenCoins after the one before.
    const size_t n = fromRects->size();
    for (size_t i = 0; i < n; ++i) {
        const double share = static_cast<double>(i + 1) / static_cast<double>(n);
        const int amount = static_cast<int>(static_cast<double>(fromCoinAmount) +
                                            static_cast<double>(difference) * share);
        FlyCoin((*fromRects)[i], delayBetweenCoins * static_cast<float>(i), amount);
    }
}

void CoinController::FlyCoin(RectTransform* source, float delay, int amount) {
    LaunchCoin(source, delay);
    // The label shows the coin's amount when it lands (also when no coin image could fly).
    StartRoutine(ShowCoinsAfter(animationDuration + delay, amount));
}

void CoinController::LaunchCoin(RectTransform* source, float delay) {
    if (!source || !wallet_.coinPool || !animationContainer || !animateTo)
        return;
    RectTransform* coin = wallet_.coinPool->GetObject<RectTransform>();
    if (!coin)
        return;
    PlaceOver(*coin, *source);
    FlyToWallet(*coin, delay);
}

void CoinController::PlaceOver(RectTransform& coin, const RectTransform& source) {
    // Cover the source exactly: same parent, size, scale and anchored position.
    coin.SetParent(source.Object().Parent(), false);
    coin.SetSize(source.Size());
    coin.SetLocalScale(source.LocalScale());
    coin.SetAnchoredPosition(source.AnchoredPosition());
    // Draw it in the animation container, where it is.
    coin.SetParent(&animationContainer->Object(), true);
}

void CoinController::FlyToWallet(RectTransform& coin, float delay) {
    Engine::SceneObject& coinObject = coin.Object();
    // The size tween carries the sound and returns the coin to the pool.
    Engine::TweenSettings settings;
    settings.delay = delay;
    settings.duration = animationDuration;
    settings.ease = Engine::Ease::OutQuint;
    settings.killOnComplete = true;
    settings.realTime = animateInRealTime;
    Engine::Tween::MoveTo(coinObject, animateTo->WorldPosition(), settings);
    Engine::Tween::ScaleXTo(coinObject, 1.0f, settings);
    Engine::Tween::ScaleYTo(coinObject, 1.0f, settings);

    Engine::Ref<CoinController> self(this);
    Engine::Ref<Engine::SceneObject> landed(coinObject);
    settings.onStart = [self] {
        if (self && self->audioSource)
            self->audioSource->PlayOneShot(self->coinClip);
    };
    settings.onComplete = [self, landed] {
        if (self && self->audioSource)
            self->audioSource->Stop();
        if (landed)
            landed->SetActive(false);
    };
    Engine::Tween::SizeTo(coin, animateTo->Size(), std::move(settings));
}

Engine::Routine CoinController::ShowCoinsAfter(float seconds, int amount) {
    if (animateInRealTime) {
        co_await Engine::Wait::RealSeconds(seconds);
    } else {
        co_await Engine::Wait::Seconds(seconds);
    }
    SetCoinsText(amount);
}

}  // namespace Zelqor::Economy
