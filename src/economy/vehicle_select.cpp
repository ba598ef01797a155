#include "economy/vehicle_select.h"

#include <cmath>

#include "economy/coin_controller.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "save/prefs_util.h"
#include "shared/game_types.h"

namespace Zelqor::Economy {

using Engine::Prefs;
using Engine::SceneObject;

namespace {

// The one stored value that means "owned", and "set-up done" for "FirstRun2".
constexpr int kOwned = 3;

// Scene references may be left unassigned; switching one of those does nothing.
void SetActive(const Engine::Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}

}  // namespace

VehicleSelect::VehicleSelect(const VehicleSelect& other)
    : Engine::ComponentOf<VehicleSelect>(other),
      vehicles(other.vehicles),
      point(other.point),
      Values(other.Values),
      Lock(other.Lock),
      Shop(other.Shop),
      Buy(other.Buy),
      Free(other.Free),
      ID(other.ID),
      vehiclePriceText(other.vehiclePriceText),
      Loading(other.Loading),
      LoadingImage(other.LoadingImage),
      LoadingText(other.LoadingText),
      mainMenu(other.mainMenu),
      customizeMenu(other.customizeMenu),
      selectButtons(other.selectButtons),
      levelName(other.levelName) {}

void VehicleSelect::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(vehicles);
    map.Remap(point);
    map.Remap(Lock);
    map.Remap(Shop);
    map.Remap(Buy);
    map.Remap(Free);
    map.Remap(vehiclePriceText);
    map.Remap(Loading);
    map.Remap(LoadingImage);
    map.Remap(LoadingText);
    map.Remap(mainMenu);
    map.Remap(customizeMenu);
    map.Remap(selectButtons);
}

void VehicleSelect::OnFirstFrame() {
    // The first visit on this device: vehicle 0 is owned from the start and the driving scene
    // opens on the first level in level mode.
    if (Prefs::GetInt("FirstRun2") != kOwned) {
        Prefs::SetInt(OwnedKey(0), kOwned);
        Prefs::SetInt("FirstRun2", kOwned);
        Zelqor::Save::PrefsUtil::SetActiveLevel(0);
        Zelqor::Save::PrefsUtil::SetGameMode(Zelqor::GameMode::Levels);
    }
    // The garage always opens on the first vehicle; the stored "TruckID" is not read.
    ID = 0;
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
    Prefs::SetInt("TruckID", ID);
    Prefs::Save();
    // 3, 4.
    ShowVehicle();
    UpdateLockDisplay(LockCause::Next);
    UpdatePriceDisplay();
}

void VehicleSelect::PrevCar() {
    if (ID <= 0)
        return;
    --ID;
    Prefs::SetInt("TruckID", ID);
    Prefs::Save();
    ShowVehicle();
    UpdateLockDisplay(LockCause::Prev);
    UpdatePriceDisplay();
}

void VehicleSelect::SelectCar() {
    if (!IsOwned())
        return;
    Prefs::SetInt("TruckID", ID);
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
    Prefs::SetInt(OwnedKey(ID), kOwned);
    wallet->GiveCoins(-price);
    // A purchase is on the disk at once: the garage has no later moment that surely comes.
    Prefs::Save();
    UpdateLockDisplay(LockCause::Bought);
}

void VehicleSelect::FreeCar() {
    Prefs::SetInt("freecar", 1);
    Prefs::Save();
}

void VehicleSelect::FreeCarOpen() {
    Prefs::SetInt(OwnedKey(ID), kOwned);
    Prefs::Save();
    UpdateLockDisplay(LockCause::FreeOpened);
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

std::string VehicleSelect::OwnedKey(int id) {
    return "Truck" + std::to_string(id);
}

bool VehicleSelect::IsOwned() const {
    return Prefs::GetInt(OwnedKey(ID)) == kOwned;
}

void VehicleSelect::UpdateLockDisplay(LockCause cause) {
    if (!IsOwned()) {
        // The free-vehicle control is left as it was.
        SetActive(Lock, true);
        SetActive(Buy, true);
        SetActive(customizeMenu, false);
        return;
    }
    SetActive(Lock, false);
    SetActive(Buy, false);
    // Only browsing forward and a purchase bring the free-vehicle control back.
    SetActive(Free, cause == LockCause::Next || cause == LockCause::Bought);
    SetActive(customizeMenu, true);
}

void VehicleSelect::UpdatePriceDisplay() {
    if (!vehiclePriceText || ID < 0 || ID >= static_cast<int>(Values.size()))
        return;
    // No digit grouping here, unlike the wallet.
    vehiclePriceText->text = std::to_string(Values[ID]) + " $";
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
