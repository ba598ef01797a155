#include "economy/vehicle_select.h"

#include <cmath>

#include "economy/coin_controller.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/button.h"
#include "save/prefs_util.h"
#include "save/stored_choice.h"
#include "shared/game_types.h"

namespace Zelqor::Economy {

using Engine::Prefs;
namespace PlainKeys = Engine::PlainKeys;
using Engine::SceneObject;

namespace {

// Scene references may be left unassigned; switching one of those does nothing.
void SetActive(const Engine::Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

void VehicleSelect::OnFirstFrame() {
    // The first visit on this device: vehicle 0 is owned from the start and the driving scene
    // opens on the first level in level mode.
    const bool firstVisit = PlainKeys::kFirstRunDone.Get() != PlainKeys::kYes;
    if (firstVisit) {
        PlainKeys::kVehicleOwned.Set(0, PlainKeys::kYes);
        PlainKeys::kFirstRunDone.Set(PlainKeys::kYes);
        Zelqor::Save::PrefsUtil::SetActiveLevel(0);
        Zelqor::Save::PrefsUtil::SetGameMode(Zelqor::GameMode::Levels);
    }
    // Later visits open on the vehicle last looked at (the chosen one, stored at every step), so
    // a visit to the shop does not lose the player's place; the first opens on the first vehicle,
    // whatever an older game stored.
    ID = firstVisit ? 0 : Zelqor::Save::ChosenVehicle(vehicles.size());
    // Nothing has been shown yet, so this only makes the instance of vehicle 0.
    ShowVehicle();
    UpdatePriceDisplay();
    UpdateLockDisplay(LockCause::FirstFrame);
}

void VehicleSelect::NextCar() {
    // No wrap-around.
    if (ID >= static_cast<int>(vehicles.size()) - 1)
        return;
    // Stored at once, owned or not.
    ++ID;
    PlainKeys::kChosenVehicle.Set(ID);
    Prefs::Save();
    ShowVehicle();
    UpdateLockDisplay(LockCause::Next);
    UpdatePriceDisplay();
}

void VehicleSelect::PrevCar() {
    if (ID <= 0)
        return;
    --ID;
    PlainKeys::kChosenVehicle.Set(ID);
    Prefs::Save();
    ShowVehicle();
    UpdateLockDisplay(LockCause::Prev);
    UpdatePriceDisplay();
}

void VehicleSelect::SelectCar() {
    if (!IsOwned())
        return;
    PlainKeys::kChosenVehicle.Set(ID);
    Prefs::Save();
    SetActive(Loading, true);
    StartRoutine(LoadLevelRoutine());
}

Engine::Routine VehicleSelect::LoadLevelRoutine() {
    // The load replaces the garage, which ends this routine with it.
    auto load = GetWorld().Scenes().LoadSceneAsync(levelName);
    while (!load->isDone) {
        if (LoadingImage)
            LoadingImage->SetFillAmount(load->progress);
        if (LoadingText)
            LoadingText->text = LoadingPercentText(load->progress);
        co_await Engine::Wait::EndOfFrame();
    }
}

std::string VehicleSelect::LoadingPercentText(float progress) {
    return std::to_string(static_cast<int>(std::ceil(progress * 100.0f))) + " %";
}

void VehicleSelect::BuyCar() {
    auto* wallet = Zelqor::Economy::CoinController::Instance();
    if (!wallet || ID < 0 || ID >= static_cast<int>(Values.size()))
        return;
    const int price = Values[ID];
    // Exactly the price is enough.
    if (wallet->Coins() < price) {
        SetActive(Shop, true);
        return;
    }
    // The wallet stores the new balance itself.
    PlainKeys::kVehicleOwned.Set(ID, PlainKeys::kYes);
    wallet->GiveCoins(-price);
    // A purchase is on the disk at once: the garage has no later moment that surely comes.
    Prefs::Save();
    UpdateLockDisplay(LockCause::Bought);
    UpdatePriceDisplay();
}

void VehicleSelect::FreeCar() {
    PlainKeys::kFreeVehicleTaken.Set(1);
    Prefs::Save();
}

void VehicleSelect::FreeCarOpen() {
    PlainKeys::kVehicleOwned.Set(ID, PlainKeys::kYes);
    Prefs::Save();
    UpdateLockDisplay(LockCause::FreeOpened);
    UpdatePriceDisplay();
}

void VehicleSelect::buyFromShop() {
    SetActive(Loading, true);
    GetWorld().Scenes().LoadSceneAsync("Shop");
}

void VehicleSelect::OpenCustomizeMenu() {
    if (!IsOwned())
        return;
    SetActive(mainMenu, false);
    SetActive(customizeMenu, true);
    SetActive(selectButtons, false);
}

void VehicleSelect::GoToCustomize(SceneObject* target) {
    if (IsOwned() && target)
        target->SetActive(false);
}

bool VehicleSelect::IsOwned() const {
    return PlainKeys::kVehicleOwned.Get(ID) == PlainKeys::kYes;
}

void VehicleSelect::UpdateLockDisplay(LockCause) {
    const bool owned = IsOwned();
    SetActive(Lock, !owned);
    SetActive(Buy, !owned);
    // The one free vehicle is offered on a locked vehicle until the offer has been taken.
    SetActive(Free, !owned && PlainKeys::kFreeVehicleTaken.Get() != 1);
    SetActive(customizeMenu, owned);
    UpdateBuyButton();
}

void VehicleSelect::UpdateBuyButton() {
    Engine::UI::Button* button = Buy ? Buy->GetComponent<Engine::UI::Button>() : nullptr;
    if (!button || ID < 0 || ID >= static_cast<int>(Values.size()))
        return;
    const auto* wallet = Zelqor::Economy::CoinController::Instance();
    // Exactly the price is enough, as BuyCar counts it.
    button->interactable = wallet && wallet->Coins() >= Values[ID];
}

void VehicleSelect::OnFrame() {
    // The balance can change under the garage (a reward); the buy control follows it.
    UpdateBuyButton();
}

void VehicleSelect::UpdatePriceDisplay() {
    if (!vehiclePriceText || ID < 0 || ID >= static_cast<int>(Values.size()))
        return;
    // No digit grouping here, unlike the wallet.
    vehiclePriceText->text = IsOwned() ? "Owned" : FormatCoins(Values[ID]);
}

Engine::SceneObject* VehicleSelect::Shown() const {
    auto it = vehiclesDict.find(ID);
    return it != vehiclesDict.end() ? it->second.Get() : nullptr;
}

void VehicleSelect::ShowVehicle() {
    for (auto& [index, instance] : vehiclesDict)
        SetActive(instance, false);
    // Instances are reused, never destroyed while the garage runs.
    const Engine::Vec3 position = point ? point->transform.Position() : Engine::Vec3{};
    const Engine::Quat rotation = point ? point->transform.Rotation() : Engine::Quat{};
    if (auto it = vehiclesDict.find(ID); it != vehiclesDict.end() && it->second) {
        it->second->transform.SetPositionAndRotation(position, rotation);
        it->second->SetActive(true);
        return;
    }
    if (ID < 0 || ID >= static_cast<int>(vehicles.size()) || !vehicles[ID])
        return;
    vehiclesDict[ID] = &GetWorld().Instantiate(*vehicles[ID], position, rotation);
}

}  // namespace Zelqor::Economy
