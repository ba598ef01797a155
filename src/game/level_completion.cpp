// The end of a level or trip: the game controller's FinishGame, run when the end stop's
// countdown has completed.
#include <string>

#include "economy/coin_controller.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "game/number_text.h"
#include "hud/ui_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "save/prefs_counter.h"
#include "save/prefs_util.h"
#include "shared/saturating.h"

using Zelqor::Economy::CoinController;
using Zelqor::Hud::UIController;

namespace Zelqor::Game {

using Engine::Prefs;
using namespace Engine::PlainKeys;

float StarThreshold(int stars) {
    if (stars >= 3)
        return 60;
    if (stars == 2)
        return 40;
    return 0;
}

int StarsForTimeLeft(float timeLeftPercentage) {
    for (int stars = 3; stars >= 1; --stars) {
        if (timeLeftPercentage > StarThreshold(stars))
            return stars;
    }
    return 0;
}

float GameController::GetPassedTimePercentage() const {
    const Game::Level* level = selectedLevel.Get();
    if (!level)
        return 0;
    return TimeLeftPercentage(minutes, seconds, level->minutes, level->seconds);
}

void GameController::FinishGame() {
    Engine::SceneObject* player = GetWorld().FindWithTag("Player");
    if (mode_ == GameMode::Levels)
        StoreLevelProgress();
    SetState(GameState::Finished);
    // In every mode: the result panel below sees the new mode.
    if (activeLevelNum_ + 1 >= static_cast<int>(levels.size()))
        SetMode(GameMode::Infinite);
    UIController* hud = UIController::Instance();
    if (hud) {
        hud->ShowPauseOverlay(true);
        hud->ShowFinishSuccess(true);
    }
    AwardStars(hud);
    StopPlayerVehicle(player);
    // Paid in every case, also without a star.
    if (CoinController* wallet = CoinController::Instance(); wallet && selectedLevel)
        wallet->GiveCoins(selectedLevel->coins);
    // What the level earned reaches the disk in the finish panel's frame, where nobody steers.
    Prefs::Save();
}

void GameController::StoreLevelProgress() {
    // The legacy bookkeeping keeps the best time, the one with the most time left, compared
    // by whole minutes first and by seconds within equal minutes.
    const int level = kLegacyLevel.Get();
    const float bestMinutes = kLegacyBestMinutes.Get(level);
    const float bestSeconds = kLegacyBestSeconds.Get(level);
    if (bestMinutes == minutes && bestSeconds != seconds && bestSeconds < seconds)
        kLegacyBestSeconds.Set(level, seconds);
    if (bestMinutes < minutes) {
        kLegacyBestMinutes.Set(level, minutes);
        kLegacyBestSeconds.Set(level, seconds);
    }
    Zelqor::Save::CountUp(kTotalPassed);
    // Only a win at the furthest level reached opens the next one.
    if (Zelqor::SaturatingAdd(level, 1) == kLegacyLevelsReached.Get()) {
        Zelqor::Save::CountUp(kLegacyLevelsReached);
        Zelqor::Save::CountUp(kPassedLevels);
    }
}

void GameController::AwardStars(UIController* hud) {
    const float passed = GetPassedTimePercentage();
    Engine::Log::Info("Passed Time Percentage: " + Zelqor::Game::FloatText(passed));
    const int stars = StarsForTimeLeft(passed);
    if (stars == 0)
        return;
    if (hud) {
        hud->ShowFinishSuccess1Star(stars == 1);
        hud->ShowFinishSuccess2Star(stars == 2);
        hud->ShowFinishSuccess3Star(stars == 3);
    }
    // Stored in level mode only, read after the switch to infinite mode: the last level's stars
    // are shown but not stored.
    if (mode_ == GameMode::Levels) {
        Zelqor::Save::PrefsUtil::SetLevelStars(activeLevelNum_, stars);
        kLegacyStars.Set(kLegacyLevel.Get(), stars);
    }
}

void GameController::StopPlayerVehicle(Engine::SceneObject* player) {
    auto* vehicle = player ? player->GetComponent<Engine::Vehicle::VehicleController>() : nullptr;
    if (!vehicle)
        vehicle = Engine::Vehicle::PlayerVehicle::Current();
    if (vehicle)
        vehicle->controlEnabled = false;
}

}  // namespace Zelqor::Game
