#include "economy/buy_gas_ui.h"

#include "economy/coin_controller.h"
#include "platform/core/scene_manager.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/tween/ui_tweens.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Economy {
namespace {

using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleController;
using Zelqor::Economy::CoinController;

// The gauge bounces up to full while the vehicle is restored.
Engine::TweenSettings FillToFull() {
    Engine::TweenSettings settings;
    settings.duration = 1.8f;
    settings.ease = Engine::Ease::InOutBounce;
    settings.killOnComplete = true;
    return settings;
}

// A tank the gauge shows as full has nothing left to sell: the last percent is not worth a
// full tank's price, and the player cannot see it is missing.
bool NeedsFuel(const VehicleController& vehicle) {
    return vehicle.fuelLevel < vehicle.fuelCapacity * 0.99f;
}

}  // namespace

void BuyGasUI::OnEnabled() {
    Check();
}

void BuyGasUI::OnFirstFrame() {
    Check();
}

void BuyGasUI::Check() {
    VehicleController* vehicle = PlayerVehicle::Current();
    CoinController* wallet = CoinController::Instance();
    if (!vehicle) {
        SetInteractable(damageButton, false);
        SetInteractable(fuelButton, false);
        HoldFreeButton(freeDamageButton, freeDamageHeld_, true);
        HoldFreeButton(freeFuelButton, freeFuelHeld_, true);
        SetTexts();
        return;
    }
    // A free restoration waits, unused, until there is something to restore.
    HoldFreeButton(freeDamageButton, freeDamageHeld_, vehicle->isRepaired);
    HoldFreeButton(freeFuelButton, freeFuelHeld_, !NeedsFuel(*vehicle));
    // Strictly more than the price: exactly the price is not enough.
    SetInteractable(damageButton, !vehicle->isRepaired && wallet && wallet->Coins() > damageCoins);
    SetInteractable(fuelButton, NeedsFuel(*vehicle) && wallet && wallet->Coins() > fuelCoins);
    if (damageFillImage)
        damageFillImage->SetFillAmount(vehicle->isRepaired ? 1.0f : 0.5f);
    if (fuelFillImage)
        fuelFillImage->SetFillAmount(vehicle->fuelLevel / vehicle->fuelCapacity);
    SetTexts();
}

void BuyGasUI::SetTexts() {
    if (coinsText && CoinController::Instance())
        coinsText->text = Zelqor::Economy::FormatCoins(CoinController::Instance()->Coins());
    if (damageCoinsText)
        damageCoinsText->text = FormatCoins(damageCoins);
    if (fuelCoinsText)
        fuelCoinsText->text = FormatCoins(fuelCoins);
}

void BuyGasUI::FullDamage() {
    // Without a vehicle to repair or a wallet to pay from, nothing is bought.
    if (!PlayerVehicle::Current() || !CoinController::Instance())
        return;
    CoinController::Instance()->GiveCoins(-damageCoins);
    ArabaTamirEt();
    AfterPayment();
}

void BuyGasUI::FullFuel() {
    if (!PlayerVehicle::Current() || !CoinController::Instance())
        return;
    CoinController::Instance()->GiveCoins(-fuelCoins);
    BenziniDoldur();
    AfterPayment();
}

void BuyGasUI::AfterPayment() {
    // The balance shown follows the payment, and the other purchase stays on offer only while
    // the balance still pays for it.
    SetTexts();
    const int coins = CoinController::Instance() ? CoinController::Instance()->Coins() : 0;
    if (damageButton && damageButton->interactable && coins <= damageCoins)
        damageButton->interactable = false;
    if (fuelButton && fuelButton->interactable && coins <= fuelCoins)
        fuelButton->interactable = false;
}

void BuyGasUI::ArabaTamirEt() {
    VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle)
        return;
    // The tween starts from where the gauge stands at its first tween stage, which is full
    // once the fill below has set it; the gauge is only required to end full.
    if (damageFillImage)
        Engine::Tween::FillAmountTo(*damageFillImage, 1, FillToFull());
    // The vehicle package restores the body and then reports isRepaired.
    vehicle->repairRequested = true;
    SetInteractable(damageButton, false);
    SetInteractable(freeDamageButton, false);
    freeDamageHeld_ = false;
    if (damageFillImage)
        damageFillImage->SetFillAmount(1);
}

void BuyGasUI::BenziniDoldur() {
    VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle)
        return;
    if (fuelFillImage)
        Engine::Tween::FillAmountTo(*fuelFillImage, 1, FillToFull());
    // Control and engine come back whatever the empty tank left them at.
    vehicle->controlEnabled = true;
    vehicle->fuelLevel = vehicle->fuelCapacity;
    vehicle->TurnEngineOn();
    SetInteractable(fuelButton, false);
    SetInteractable(freeFuelButton, false);
    freeFuelHeld_ = false;
    if (fuelFillImage)
        fuelFillImage->SetFillAmount(1);
}

void BuyGasUI::FreeDamage() {
    Engine::PlainKeys::kFreeRepairGranted.Set(1);
}

void BuyGasUI::FreeFuel() {
    Engine::PlainKeys::kFreeRefuelGranted.Set(1);
}

void BuyGasUI::GoToGarage() {
    GetWorld().Scenes().LoadScene(garageScene);
}

void BuyGasUI::HoldFreeButton(const Engine::Ref<Engine::UI::Button>& button, bool& held,
                              bool hold) {
    if (!button)
        return;
    if (hold && button->interactable) {
        button->interactable = false;
        held = true;
    } else if (!hold && held) {
        button->interactable = true;
        held = false;
    }
}

void BuyGasUI::SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable) {
    if (button)
        button->interactable = interactable;
}

}  // namespace Zelqor::Economy
