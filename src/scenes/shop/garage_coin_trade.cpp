/*
 * Swaps one lot of the counter's coins for wallet coins on request, and each frame writes the
 * total and enables the button to match the balance.
 */
#include "scenes/shop/garage_coin_trade.h"

#include "economy/coin_controller.h"

namespace Zelqor::Scenes {

void GarageCoinTrade::Trade() {
    Ads::T_Money* money = counter.Get();
    auto* wallet = Economy::CoinController::Instance();
    if (!money || !wallet)
        return;
    if (money->GetMoney() < kLot) {
        money->PlayAudio(1);
        return;
    }
    money->ChangeMoney(-kLot);
    money->PlayAudio(0);
    const int before = wallet->Coins();
    wallet->GiveCoins(kLot);
    // The label steps back to the old balance for the flight to count up from: with 500 coins,
    // GiveCoins makes 700 and 500 shows first.
    wallet->SetCoinsText(before);
    wallet->AnimateCoins(before, wallet->Coins(), std::nullopt);
}

void GarageCoinTrade::OnFrame() {
    const Ads::T_Money* money = counter.Get();
    if (!money)
        return;
    if (totalText)
        totalText->text = "Garage coins: " + std::to_string(money->GetMoney());
    if (tradeButton)
        tradeButton->interactable = money->GetMoney() >= kLot;
}

}  // namespace Zelqor::Scenes
