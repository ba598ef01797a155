// The level-mode flow of the game controller: loading the stored level with its boarding
// countdown, the next level, a restart, and the return to the start.
#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "game/vehicle_placement.h"
#include "hud/ui_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "save/prefs_counter.h"
#include "save/prefs_util.h"
#include "save/stored_choice.h"

using Zelqor::Hud::UIController;

namespace Zelqor::Game {

using Engine::SceneObject;
using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleController;

namespace {

const char* const kTaskMessage =
    "In order to pass this level,\nYou have to follow the path and\nbring up the passenger in "
    "time.\nGood luck.";

// The entry that stands for a stored index this scene does not have gets one warning.
int ClampStoredIndex(int stored, size_t count, const std::string& what) {
    // Neither caller writes the corrected index back, so the stored value stays as it was and the
    // warning can return on a later load.
    const int index = Zelqor::Save::IndexInList(stored, count);
    if (index != stored) {
        Engine::Log::Warning("Stored " + what + " " + std::to_string(stored) +
                             " is not one of the " + std::to_string(count) +
                             " in this scene; using " + std::to_string(index) + " instead");
    }
    return index;
}

}  // namespace

// The callback runs only when the start stop's countdown ends, so it holds references instead of
// bare pointers and tests each one before use. It undoes HoldForBoarding: the clock runs and
// control returns together, so no time is lost while the vehicle is held.
std::function<void()> GameController::BoardingCallback(VehicleController* vehicle) {
    Engine::Ref<GameController> self(this);
    Engine::Ref<VehicleController> driven(vehicle);
    return [self, driven] {
        if (self)
            self->timeLimit = true;
        if (driven) {
            driven->controlEnabled = true;
            driven->TurnEngineOn();
        }
        if (UIController* hud = UIController::Instance())
            hud->ShowInfoBox(kTaskMessage, true);
    };
}

SceneObject* GameController::CreateVehicle(const SceneObject* point) {
    // This check has to come before the clamp, since an empty list has no valid index to fall back
    // on.
    if (vehicles.empty()) {
        Engine::Log::Error("'" + Object().Name() +
                           "' has no vehicle templates to create the player's vehicle from; "
                           "add them to vehicles");
        return nullptr;
    }
    const auto& choice = Engine::PlainKeys::kChosenVehicle;
    const int n = ClampStoredIndex(choice.Get(), vehicles.size(),
                                   std::string("vehicle choice \"") + choice.name + "\"");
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

// The order matters. The index must be settled before a level is picked, and everything is hidden
// before ShowSelectedLevel, because the chosen level's own stops may be among those hidden. The
// hold comes before the countdown whose end releases it. Without a level, the load ends with the
// state at Starting and no vehicle placed.
void GameController::LoadLevel() {
    SetState(GameState::Starting);
    ReadStoredLevel();
    HideAllLevels();
    HideAllStops();
    Game::Level* level = ShowSelectedLevel();
    if (!level)
        return;
    VehicleController* vehicle = PlaceOrCreateVehicle(level->spawnPoint.Get());
    HoldForBoarding(vehicle);
    StartBoarding(*level, vehicle);
}

void GameController::ReadStoredLevel() {
    // A fresh save has no level stored: it starts, and stores, the first.
    activeLevelNum_ = Zelqor::Save::PrefsUtil::ActiveLevel();
    if (activeLevelNum_ == -1) {
        activeLevelNum_ = 0;
        Zelqor::Save::PrefsUtil::SetActiveLevel(0);
    }
    // With no levels the index stays as read, and ShowSelectedLevel reports the problem.
    if (!levels.empty()) {
        activeLevelNum_ = ClampStoredIndex(activeLevelNum_, levels.size(), "level index");
    }
}

void GameController::HideAllLevels() {
    for (const auto& level : levels) {
        if (!level)
            continue;
        // Hiding the level does not cover its stops, which are separate objects. A countdown left
        // from an earlier try could otherwise run out during the new one.
        level->Object().SetActive(false);
        if (level->end)
            level->end->StopAllRoutines();
        if (level->start)
            level->start->StopAllRoutines();
    }
}

void GameController::HideAllStops() {
    for (const auto& place : stopContainers)
        HideStops(place);
}

void GameController::HideStops(const Game::BusStopContainer& place) {
    for (Zelqor::Routes::BusStop* stop : Game::FirstTwoStops(place)) {
        stop->Reset();
        stop->Object().SetActive(false);
    }
}

Game::Level* GameController::ShowSelectedLevel() {
    // Relies on ReadStoredLevel having brought the index into range. An empty entry in the list
    // ends in the same error as an empty list.
    selectedLevel = levels.empty() ? nullptr : levels[activeLevelNum_];
    Game::Level* level = selectedLevel.Get();
    if (!level) {
        Engine::Log::Error("'" + Object().Name() + "' has no level " +
                           std::to_string(activeLevelNum_) + " to load; add it to levels");
        return nullptr;
    }
    level->Object().SetActive(true);
    level->Setup();
    // The countdown uses up these copies, while the level keeps its full limit for the star
    // rating. With a limit of 9:59 and 4:59 left, that is 299 of 599 seconds, about 49.9 percent,
    // which earns two stars.
    minutes = level->minutes;
    seconds = level->seconds;
    return level;
}

VehicleController* GameController::PlaceOrCreateVehicle(const SceneObject* spawn) {
    // The first load of a scene creates the vehicle; later loads find it and move it.
    SceneObject* vehicleObject = GetWorld().FindWithTag("Player");
    if (vehicleObject) {
        PlaceAt(*vehicleObject, spawn);
    } else {
        Engine::Log::Info("Player is null");
        vehicleObject = CreateVehicle(spawn);
    }
    // GoToStart may have left the vehicle kinematic, and it could not drive off in that state.
    if (vehicleObject)
        SetKinematic(*vehicleObject, false);
    VehicleController* vehicle =
        vehicleObject ? vehicleObject->GetComponent<VehicleController>() : nullptr;
    // Reached when there is no vehicle object or it carries no controller. The current player
    // vehicle then stands in, and it needs its own placement because only the tagged object was
    // moved above.
    if (!vehicle) {
        Engine::Log::Info("Car controller is null!");
        vehicle = PlayerVehicle::Current();
        if (vehicle)
            PlaceAt(vehicle->Object(), spawn);
    }
    return vehicle;
}

// Only control is taken away; the body stays under physics. PlayInifiniteLevel has to call this
// after DriveFreely, which would otherwise hand control straight back.
void GameController::HoldForBoarding(VehicleController* vehicle) {
    timeLimit = false;
    if (vehicle) {
        vehicle->controlEnabled = false;
        SetKinematic(vehicle->Object(), false);
    }
}

void GameController::StartBoarding(Game::Level& level, VehicleController* vehicle) {
    // The callback is what releases the hold and starts the clock, so a level needs a start stop
    // to get going.
    if (level.start)
        level.start->Animate(true, BoardingCallback(vehicle));
}

void GameController::NextLevel() {
    if (UIController* hud = UIController::Instance()) {
        hud->ShowPauseOverlay(false);
        hud->ShowFinishSuccess(false);
        hud->ShowTimeDown(false);
    }
    // FinishGame switches to infinite mode after the last level, which keeps the index inside the
    // list. With ten levels, finishing index 8 leads on to 9, but finishing index 9 only closes
    // the panels here.
    if (mode_ != GameMode::Levels)
        return;
    ++activeLevelNum_;
    // Must be stored before LoadLevel, which reads the index back from the store and would
    // otherwise load the same level again.
    Zelqor::Save::PrefsUtil::SetActiveLevel(activeLevelNum_);
    // The legacy number moves in step, because StoreLevelProgress files best times under it.
    Zelqor::Save::CountUp(Engine::PlainKeys::kLegacyLevel);
    LoadLevel();
    // The next level is where the game goes on, whatever ends it from here; the bus is held
    // for boarding, so nobody steers in this frame.
    Engine::Prefs::Save();
}

// Neither branch changes the stored index or the selected trip, so the same drive starts over with
// a full clock and a new boarding countdown.
void GameController::RestartGame() {
    if (UIController* hud = UIController::Instance()) {
        hud->ShowPauseOverlay(false);
        hud->ShowFinishFailed(false);
        hud->ShowTimeDown(false);
    }
    // In infinite mode the same trip again.
    if (mode_ != GameMode::Levels) {
        PlayInifiniteLevel();
    } else {
        LoadLevel();
    }
}

void GameController::GoToStart() {
    VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle)
        return;
    // Roaming between infinite trips goes back to the town's spawn point.
    const SceneObject* target = nullptr;
    // In infinite mode, a trip being played returns to its own spawn point, and any other state to
    // the default one. Level mode uses the level's spawn point in every state.
    if (mode_ != GameMode::Levels && state_ != GameState::Started) {
        target = defaultSpawnPoint.Get();
    } else if (selectedLevel) {
        target = selectedLevel->spawnPoint.Get();
    }
    PlaceAt(vehicle->Object(), target);
    // Being kinematic keeps forces from moving the vehicle during the short pause. The clock is
    // not touched, so a running countdown goes on.
    SetKinematic(vehicle->Object(), true);
    vehicle->controlEnabled = false;
    vehicle->TurnEngineOff();
    StartRoutine(DriveAgainAfterReturn());
}

Engine::Routine GameController::DriveAgainAfterReturn() {
    co_await Engine::Wait::Seconds(0.1f);
    // Looked up again after the wait, since the vehicle that was sent back may no longer be the
    // current one.
    if (VehicleController* vehicle = PlayerVehicle::Current()) {
        SetKinematic(vehicle->Object(), false);
        vehicle->controlEnabled = true;
        vehicle->TurnEngineOn();
    }
}

}  // namespace Zelqor::Game
