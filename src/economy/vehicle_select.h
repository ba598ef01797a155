// The garage: the player browses the vehicles one at a time on a display point, sees each one's
// price and whether it is owned, buys vehicles with the wallet's coins, unlocks one through the
// free-vehicle offer, opens the customisation menu for an owned vehicle, and finally picks an
// owned vehicle to drive, which stores its index and loads the level scene behind a progress bar.
//
// What the garage stores is plain (unencrypted; platform/prefs/plain_keys.h): which vehicles are
// owned (kVehicleOwned), the vehicle the level scene spawns (kChosenVehicle), whether the
// first-run set-up has run (kFirstRunDone) and whether the free-vehicle offer was taken
// (kFreeVehicleTaken).
//
// The garage opens on the vehicle last looked at (on a first visit, on the first). The buy control
// is available only while the balance pays for the vehicle on display; an owned vehicle's price
// reads "Owned"; the free offer shows on a locked vehicle until it has been taken.
//
// The public operations are bound to the garage's controls.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Zelqor::Economy {

class VehicleSelect : public Engine::ComponentOf<VehicleSelect> {
  public:
    // The display model of each vehicle (a template); the index is the vehicle's number.
    std::vector<Engine::Ref<Engine::SceneObject>> vehicles;
    // Where the vehicle on display stands: its position and rotation.
    Engine::Ref<Engine::SceneObject> point;
    // The price of each vehicle, by the same index as vehicles.
    std::vector<int> Values;
    // Shown while the vehicle on display is not owned.
    Engine::Ref<Engine::SceneObject> Lock;
    // Shown when the balance is too low to buy.
    Engine::Ref<Engine::SceneObject> Shop;
    // The buy control.
    Engine::Ref<Engine::SceneObject> Buy;
    // The free-vehicle control.
    Engine::Ref<Engine::SceneObject> Free;
    // The vehicle on display.
    int ID = 0;
    Engine::Ref<Engine::UI::Text> vehiclePriceText;
    // The loading screen, its progress bar and its percentage.
    Engine::Ref<Engine::SceneObject> Loading;
    Engine::Ref<Engine::UI::Image> LoadingImage;
    Engine::Ref<Engine::UI::Text> LoadingText;
    Engine::Ref<Engine::SceneObject> mainMenu;
    // The customisation menu; it also holds the controls of an owned vehicle.
    Engine::Ref<Engine::SceneObject> customizeMenu;
    // The browse and select controls.
    Engine::Ref<Engine::SceneObject> selectButtons;
    // The scene SelectCar loads.
    std::string levelName = "Day_Scene";

    // Browsing stops at both ends; each step stores the new index as the chosen vehicle at once,
    // owned or not.
    void NextCar();
    void PrevCar();
    // Only an owned vehicle: stores it as the chosen one and loads levelName behind the loading
    // screen.
    void SelectCar();
    // Buys the vehicle on display with the wallet's coins (exactly the price is enough), or shows
    // Shop when the balance is too low.
    void BuyCar();
    // Marks that the free-vehicle offer was taken; nothing else.
    void FreeCar();
    // Makes the vehicle on display owned without charge.
    void FreeCarOpen();
    // Shows the loading screen and loads the scene "Shop" in the garage's place.
    void buyFromShop();
    // Only an owned vehicle: from the main menu to the customisation menu.
    void OpenCustomizeMenu();
    // Only an owned vehicle: switches target off.
    void GoToCustomize(Engine::SceneObject* target);

    // Whether the vehicle on display is owned.
    bool IsOwned() const;
    // The display instance of the vehicle on display, once it has been shown.
    Engine::SceneObject* Shown() const;

    // The loading percentage for a load progress of 0 to 1: "42 %" at 0.42, "91 %" at 0.901.
    static std::string LoadingPercentText(float progress);

    void OnFrame() override;

  protected:
    void OnFirstFrame() override;

  private:
    // What changed the vehicle on display or its ownership; the lock display depends on it.
    enum class LockCause { FirstFrame, Next, Prev, Bought, FreeOpened };

    void UpdateLockDisplay(LockCause cause);
    // The price of a vehicle not owned, "Owned" for one that is.
    void UpdatePriceDisplay();
    // Buy is available only while the balance pays for the vehicle on display.
    void UpdateBuyButton();
    // Switches every display instance off, then shows the one of ID, made on first use.
    void ShowVehicle();
    Engine::Routine LoadLevelRoutine();

    // The display instances made so far, by vehicle index; they live as long as the garage and
    // belong to the garage that made them, not to a copy.
    Engine::NotCloned<std::map<int, Engine::Ref<Engine::SceneObject>>> vehiclesDict;
};

}  // namespace Zelqor::Economy
