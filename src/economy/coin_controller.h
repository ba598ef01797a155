// The coin wallet: the player's balance while a scene runs, kept in step with the stored balance
// and shown in a label, and the coin-fly animation: coin images fly from a source rectangle to the
// wallet display with a sound, and the label counts up as they land.
//
// A scene singleton: a newer wallet destroys the older one's whole object when it is created; on
// destruction a wallet clears Instance only if it is still the registered one.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/object_pool.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Zelqor::Economy {

// The game's one money format, for the wallet, prices and earnings alike (only the trip
// preview's pay keeps its own "$ 200"): up to 50 the plain number, above 50 the digits grouped
// in threes with the group separator of the current number format
// (the global C++ locale; a comma by default), each followed by " $".
std::string FormatCoins(int coins);

class CoinController : public Engine::ComponentOf<CoinController> {
  public:
    static CoinController* Instance();

    // The balance in memory; set on the first frame.
    int Coins() const { return wallet_.coins; }

    // Default source of flying coins.
    Engine::Ref<Engine::UI::RectTransform> animateFrom;
    // Where the coins fly to (the wallet icon).
    Engine::Ref<Engine::UI::RectTransform> animateTo;
    // Flying coins are drawn in it; it also holds the pooled coins.
    Engine::Ref<Engine::UI::RectTransform> animationContainer;
    // The coin image the pool clones.
    Engine::Ref<Engine::UI::RectTransform> coinTemplate;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> coinClip;
    Engine::Ref<Engine::UI::Text> coinsText;
    // Flight time of one coin, seconds.
    float animationDuration = 0.6f;
    // Balance of a player who has none stored.
    int coinsToStart = 500;
    // Stagger between successive coins, seconds.
    float delayBetweenCoins = 0.19f;
    // The flights and the label's count run on real time, so coins fly in over a panel that
    // has paused the game (the finish panel's earnings).
    bool animateInRealTime = false;

    // Adds coins (negative spends), commits the new balance to the store together with every
    // change made before it (what was bought), and shows it. No animation.
    void GiveCoins(int coins);
    // Flies the coins in, then adds them; stores nothing: the next GiveCoins (or purchase) does.
    void GiveCoinsIAP(int coins);
    // Shows coins in the label; the balance is not changed.
    void SetCoinsText(int coins);
    // Flies one coin per source rectangle (none: up to 10 from animateFrom, one per 10 coins of
    // the difference), the label counting from fromCoinAmount up to toCoinAmount as they land.
    void AnimateCoins(int fromCoinAmount, int toCoinAmount,
                      std::optional<std::vector<Engine::UI::RectTransform*>> fromRects);

  protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    void FlyCoin(Engine::UI::RectTransform* source, float delay, int amount);
    // The start of a flight: takes a coin over the source and starts its tweens.
    void LaunchCoin(Engine::UI::RectTransform* source, float delay);
    // The coin from the pool covers the source, drawn in the animation container.
    void PlaceOver(Engine::UI::RectTransform& coin, const Engine::UI::RectTransform& source);
    // After delay the coin flies to the wallet icon and takes its size.
    void FlyToWallet(Engine::UI::RectTransform& coin, float delay);
    Engine::Routine ShowCoinsAfter(float seconds, int amount);

    // A copy's balance and pool are its own, made on its first frame.
    struct Wallet {
        int coins = 0;
        std::unique_ptr<Zelqor::Economy::ObjectPool> coinPool;
    };
    Engine::NotCloned<Wallet> wallet_;
};

}  // namespace Zelqor::Economy
