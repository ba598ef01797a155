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
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "save/prefs_util.h"

using Zelqor::Economy::CoinController;
using Zelqor::Hud::UIController;

namespace Zelqor::Game {

using Engine::Prefs;

namespace {

// The star bands of the share of time left, in percent: above 60 three, above 40 two, above 0
// one, none otherwise.
int StarsFor(float passedTimePercentage) {
    if (passedTimePercentage > 60)
        return 3;
    if (passedTimePercentage > 40)
        return 2;
    if (passedTimePercentage > 0)
        return 1;
    return 0;
}

// The legacy level number that the plain progress keys end in.
std::string LegacyLevelKey(const char* name) {
    return name + std::to_string(Prefs::GetInt("TruckLevelID", 0));
}

}  // namespace

float GameController::GetPassedTimePercentage() const {
    const Game::Level* level = selectedLevel.Get();
    if (!level)
        return 0;
    return TimeLeftPercentage(minutes, seconds, level->minutes, level->seconds);
}

void GameController::FinishGame() {
    // 1.
    Engine::SceneObject* player = GetWorld().FindWithTag("Player");

    // 2. The legacy bookkeeping keeps the best time, the one with the most time left, compared
    // by whole minutes first and by seconds within equal minutes.
    if (mode_ == GameMode::Levels) {
        const std::string minutesKey = LegacyLevelKey("TruckMinutes");
        const std::string secondsKey = LegacyLevelKey("TruckSeconds");
        const float bestMinutes = Prefs::GetFloat(minutesKey, 0);
        const float bestSeconds = Prefs::GetFloat(secondsKey, 0);
        // 2.1
        if (bestMinutes == minutes && bestSeconds != seconds && bestSeconds < seconds)
            Prefs::SetFloat(secondsKey, seconds);
        // 2.2
        if (bestMinutes < minutes) {
            Prefs::SetFloat(minutesKey, minutes);
            Prefs::SetFloat(secondsKey, seconds);
        }
        // 2.3
        Prefs::SetInt("TotalPassed", Prefs::GetInt("TotalPassed", 0) + 1);
        // 2.4
        if (Prefs::GetInt("TruckLevelID", 0) + 1 == Prefs::GetInt("TruckLevelNum", 0)) {
            Prefs::SetInt("TruckLevelNum", Prefs::GetInt("TruckLevelNum", 0) + 1);
            Prefs::SetInt("PassedLevels", Prefs::GetInt("PassedLevels", 0) + 1);
        }
    }

    // 3.
    SetState(GameState::Finished);

    // 4. In every mode: the result screen below sees the new mode.
    if (activeLevelNum_ + 1 >= static_cast<int>(levels.size()))
        SetMode(GameMode::Infinite);

    // 5.
    UIController* hud = UIController::Instance();
    if (hud) {
        hud->ShowPauseOverlay(true);
        hud->ShowFinishSuccess(true);
    }

    // 6.
    const float passed = GetPassedTimePercentage();
    Engine::Log::Info("Passed Time Percentage: " + Zelqor::Game::FloatText(passed));

    // 7-8. Stars are stored in level mode only, read after the switch of step 4: the last
    // level's stars are shown but not stored.
    if (const int stars = StarsFor(passed); stars > 0) {
        if (hud) {
            hud->ShowFinishSuccess1Star(stars == 1);
            hud->ShowFinishSuccess2Star(stars == 2);
            hud->ShowFinishSuccess3Star(stars == 3);
        }
        if (mode_ == GameMode::Levels) {
            Zelqor::Save::PrefsUtil::SetLevelStars(activeLevelNum_, stars);
            Prefs::SetInt(LegacyLevelKey("Star"), stars);
        }
    }

    // 9.
    auto* vehicle = player ? player->GetComponent<Engine::Vehicle::VehicleController>() : nullptr;
    if (!vehicle)
        vehicle = Engine::Vehicle::PlayerVehicle::Current();
    if (vehicle)
        vehicle->controlEnabled = false;

    // 10. Paid in every case, also without a star.
    if (CoinController* wallet = CoinController::Instance(); wallet && selectedLevel)
        wallet->GiveCoins(selectedLevel->coins);
}

}  // namespace Zelqor::Game
