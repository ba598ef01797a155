// The fuel-and-repair panel of the level scene: the vehicle's damage and fuel gauges, the coin
// balance and the two prices, a repair and a refuel for coins, a free repair and a free refuel,
// and the way to the garage. The HUD opens it over its pause overlay when the tank runs empty.
//
// The panel acts on the vehicle package's current player vehicle and spends through the wallet.
// It stores nothing about fuel or damage: the full tank and the repaired body live only in the
// vehicle. The public operations are bound to the panel's controls.
//
// Buttons, gauges and texts are brought up to date on the first frame and every time the panel
// is switched on. A restoration switches off its paid and its free button; the paid one comes
// back with the next update if it is still needed and affordable, the free one only with a new
// scene, so each free restoration is used once per scene.
//
// A button is available only when there is something to buy: a repair while the body is
// damaged, fuel while the gauge shows less than a full tank (the last percent is not sold). The
// balance shown follows every payment, and a payment that leaves too little for the other
// purchase takes that one off offer.
//
// With no player vehicle the panel can restore nothing: every button that acts on the vehicle is
// held non-interactable, the gauges keep what they show, and the restorations do nothing (no
// coins are spent, no free use is consumed). A free button held back this way, or because there
// is nothing to restore, is given back, unused, by the first update that finds it needed.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Engine::Vehicle {
class VehicleController;
}

namespace Zelqor::Economy {

class BuyGasUI : public Engine::ComponentOf<BuyGasUI> {
  public:
    // --- Set in the scene -----------------------------------------------------------------
    // Price of a repair, coins.
    int damageCoins = 50;
    // Price of a full tank, coins.
    int fuelCoins = 50;
    // The scene GoToGarage loads.
    std::string garageScene = "Garage";
    Engine::Ref<Engine::UI::Text> coinsText;
    Engine::Ref<Engine::UI::Text> damageCoinsText;
    Engine::Ref<Engine::UI::Text> fuelCoinsText;
    Engine::Ref<Engine::UI::Image> damageFillImage;
    Engine::Ref<Engine::UI::Image> fuelFillImage;
    Engine::Ref<Engine::UI::Button> damageButton;
    Engine::Ref<Engine::UI::Button> fuelButton;
    Engine::Ref<Engine::UI::Button> freeDamageButton;
    Engine::Ref<Engine::UI::Button> freeFuelButton;

    // --- Bound to the panel's controls ----------------------------------------------------
    // Spends damageCoins, then repairs. The balance was checked when the button was enabled.
    void FullDamage();
    // Spends fuelCoins, then refuels.
    void FullFuel();
    // Repair without charge.
    void ArabaTamirEt();
    // Refuel without charge.
    void BenziniDoldur();
    // Mark that a free repair or refuel was granted, in the plain entries "damage" and "benzin";
    // nothing else.
    void FreeDamage();
    void FreeFuel();
    // Loads garageScene in place of the current scene.
    void GoToGarage();

  protected:
    void OnEnabled() override;
    void OnFirstFrame() override;

  private:
    void Check();
    void SetTexts();
    void AfterPayment();
    // Holds a free button back (no vehicle, nothing to restore), and gives back what it held.
    static void HoldFreeButton(const Engine::Ref<Engine::UI::Button>& button, bool& held,
                               bool hold);
    static void SetInteractable(const Engine::Ref<Engine::UI::Button>& button, bool interactable);

    bool freeDamageHeld_ = false;
    bool freeFuelHeld_ = false;
};

}  // namespace Zelqor::Economy
