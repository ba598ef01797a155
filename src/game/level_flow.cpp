// The level-mode flow of the game controller: loading the stored level with its boarding
// countdown, the next level, a restart, and the return to the start.
#include <algorithm>
#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "game/vehicle_placement.h"
#include "hud/ui_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "save/prefs_util.h"

using Zelqor::Hud::UIController;

namespace Zelqor::Game {

using Engine::SceneObject;
using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleController;

namespace {

const char* const kTaskMessage =
    "In order to pass this level,\nYou have to follow the path and\nbring up the passenger in "
    "time.\nGood luck.";

// Older stored data may name a level or vehicle that this scene does not have: the last one
// there is takes its place, with one warning.
int ClampStoredIndex(int stored, size_t count, const std::string& what) {
    const int index = std::clamp(stored, 0, static_cast<int>(count) - 1);
    if (index != stored) {
        Engine::Log::Warning("Stored " + what + " " + std::to_string(stored) +
                             " is not one of the " + std::to_string(count) +
                             " in this scene; using " + std::to_string(index) + " instead");
    }
    return index;
}

}  // namespace

std::function<void()> GameController::BoardingCallback(VehicleController* vehicle) {
    Engine::Ref<GameController> self(this);
    Engine::Ref<VehicleController> driven(vehicle);
    return [self, driven] {
        // 1.
        if (self)
            self->timeLimit = true;
        // 2.
        if (driven) {
            driven->controlEnabled = true;
            driven->TurnEngineOn();
        }
        // 3.
        if (UIController* hud = UIController::Instance())
            hud->ShowInfoBox(kTaskMessage, true);
    };
}

SceneObject* GameController::CreateVehicle(const SceneObject* point) {
    if (vehicles.empty()) {
        Engine::Log::Error("'" + Object().Name() +
                           "' has no vehicle templates to create the player's vehicle from; "
                           "add them to vehicles");
        return nullptr;
    }
    const int n = ClampStoredIndex(Engine::Prefs::GetInt("TruckID", 0), vehicles.size(),
                                   "vehicle choice \"TruckID\"");
    const SceneObject* vehicleTemplate = vehicles[n].Get();
    if (!vehicleTemplate) {
        Engine::Log::Error("Vehicle template " + std::to_string(n) + " of '" + Object().Name() +
                           "' is missing; set it in vehicles");
        return nullptr;
    }
    if (!point)
        return &GetWorld().Instantiate(*vehicleTemplate);
    return &GetWorld().Instantiate(*vehicleTemplate, point->transform.Position(),
                                   point->transform.Rotation());
}

void GameController::LoadLevel() {
    // 1.
    SetState(GameState::Starting);

    // 2. Never stored: the first level, stored.
    activeLevelNum_ = Zelqor::Save::PrefsUtil::ActiveLevel();
    if (activeLevelNum_ == -1) {
        activeLevelNum_ = 0;
        Zelqor::Save::PrefsUtil::SetActiveLevel(0);
    }
    if (!levels.empty()) {
        activeLevelNum_ = ClampStoredIndex(activeLevelNum_, levels.size(), "level index");
    }

    // 3.
    for (const auto& level : levels) {
        if (!level)
            continue;
        level->Object().SetActive(false);
        if (level->end)
            level->end->StopAllRoutines();
        if (level->start)
            level->start->StopAllRoutines();
    }

    // 4.
    for (const auto& place : stopContainers) {
        const auto stops = Game::FirstTwoStops(place);
        for (Zelqor::Routes::BusStop* stop : stops)
            stop->Reset();
        for (Zelqor::Routes::BusStop* stop : stops)
            stop->Object().SetActive(false);
    }

    // 5.
    selectedLevel = levels.empty() ? nullptr : levels[activeLevelNum_];
    Game::Level* level = selectedLevel.Get();
    if (!level) {
        Engine::Log::Error("'" + Object().Name() + "' has no level " +
                           std::to_string(activeLevelNum_) + " to load; add it to levels");
        return;
    }
    level->Object().SetActive(true);
    level->Setup();
    minutes = level->minutes;
    seconds = level->seconds;

    // 6. The first load of a scene creates the vehicle; later loads find it and move it.
    const SceneObject* spawn = level->spawnPoint.Get();
    SceneObject* vehicleObject = GetWorld().FindWithTag("Player");
    if (vehicleObject) {
        PlaceAt(*vehicleObject, spawn);
    } else {
        Engine::Log::Info("Player is null");
        vehicleObject = CreateVehicle(spawn);
    }

    // 7.
    if (vehicleObject)
        SetKinematic(*vehicleObject, false);

    // 8.
    VehicleController* vehicle =
        vehicleObject ? vehicleObject->GetComponent<VehicleController>() : nullptr;
    if (!vehicle) {
        Engine::Log::Info("Car controller is null!");
        vehicle = PlayerVehicle::Current();
        if (vehicle)
            PlaceAt(vehicle->Object(), spawn);
    }

    // 9. Held until the boarding countdown has run.
    timeLimit = false;
    if (vehicle) {
        vehicle->controlEnabled = false;
        SetKinematic(vehicle->Object(), false);
    }

    // 10.
    if (level->start)
        level->start->Animate(true, BoardingCallback(vehicle));
}

void GameController::NextLevel() {
    // 1.
    if (UIController* hud = UIController::Instance()) {
        hud->ShowPauseOverlay(false);
        hud->ShowFinishSuccess(false);
        hud->ShowTimeDown(false);
    }
    // 2.
    if (mode_ != GameMode::Levels)
        return;
    // 3.
    ++activeLevelNum_;
    Zelqor::Save::PrefsUtil::SetActiveLevel(activeLevelNum_);
    // 4.
    Engine::Prefs::SetInt("TruckLevelID", Engine::Prefs::GetInt("TruckLevelID", 0) + 1);
    // 5.
    LoadLevel();
}

void GameController::RestartGame() {
    // 1.
    if (UIController* hud = UIController::Instance()) {
        hud->ShowPauseOverlay(false);
        hud->ShowFinishFailed(false);
        hud->ShowTimeDown(false);
    }
    // 2. In infinite mode the same trip again.
    if (mode_ != GameMode::Levels) {
        PlayInifiniteLevel();
    } else {
        LoadLevel();
    }
}

void GameController::GoToStart() {
    // 1.
    VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle)
        return;
    // 2. Roaming between infinite trips goes back to the town's spawn point.
    const SceneObject* target = nullptr;
    if (mode_ != GameMode::Levels && state_ != GameState::Started) {
        target = defaultSpawnPoint.Get();
    } else if (selectedLevel) {
        target = selectedLevel->spawnPoint.Get();
    }
    // 3.
    PlaceAt(vehicle->Object(), target);
    // 4.
    SetKinematic(vehicle->Object(), true);
    vehicle->controlEnabled = false;
    vehicle->TurnEngineOff();
    // 5.
    StartRoutine(DriveAgainAfterReturn());
}

Engine::Routine GameController::DriveAgainAfterReturn() {
    co_await Engine::Wait::Seconds(0.1f);
    if (VehicleController* vehicle = PlayerVehicle::Current()) {
        SetKinematic(vehicle->Object(), false);
        vehicle->controlEnabled = true;
        vehicle->TurnEngineOn();
    }
}

}  // namespace Zelqor::Game
