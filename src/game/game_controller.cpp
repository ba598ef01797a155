#include "game/game_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/level.h"
#include "game/number_text.h"
#include "hud/ui_controller.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "save/prefs_counter.h"
#include "save/prefs_util.h"

using Zelqor::Hud::UIController;

namespace Zelqor::Game {
namespace {

template <class T>
Engine::Event<T> WithNoOpHandler() {
    Engine::Event<T> event;
    event.AddListener([](T) {});
    return event;
}

void SetTimerText(const std::string& text) {
    if (UIController* hud = UIController::Instance())
        hud->SetTimerText(text);
}

}  // namespace

GameController* GameController::instance_ = nullptr;
Engine::Event<GameMode> GameController::OnGameModeChanged = WithNoOpHandler<GameMode>();
Engine::Event<GameState> GameController::OnGameStateChanged = WithNoOpHandler<GameState>();

void GameController::SetMode(GameMode value) {
    previousMode_ = mode_;
    mode_ = value;
    Zelqor::Save::PrefsUtil::SetGameMode(value);
    OnGameModeChanged.Invoke(value);
}

void GameController::SetState(GameState value) {
    previousState_ = state_;
    state_ = value;
    OnGameStateChanged.Invoke(value);
}

void GameController::TimeDown() {
    if (seconds > 0) {
        seconds -= Time().deltaTime;
        std::string minutesText = Zelqor::Game::FloatText(minutes);
        if (minutes < 10)
            minutesText = "0" + minutesText;
        // The step that takes the seconds to or below zero shows 00; the next step starts the
        // next minute at 59.
        std::string secondsText = Zelqor::Game::FixedText(std::floor(std::max(seconds, 0.0f)), 0);
        if (seconds < 10)
            secondsText = "0" + secondsText;
        SetTimerText(minutesText + ":" + secondsText);
    } else {
        seconds = 59;
        if (minutes >= 1) {
            minutes -= 1;
        } else {
            minutes = 0;
            seconds = 0;
            SetTimerText(Zelqor::Game::FixedText(minutes, 0) + ":0" +
                         Zelqor::Game::FixedText(seconds, 0));
        }
    }
    if (minutes <= 0 && seconds <= 0)
        TimeFailed();
}

void GameController::TimeFailed() {
    SetState(GameState::Failed);
    // The failure panel over the pause overlay.
    UIController* hud = UIController::Instance();
    if (hud) {
        hud->ShowPauseOverlay(true);
        hud->ShowFinishFailed(true);
    }
    // Counted in every mode.
    Zelqor::Save::CountUp(Engine::PlainKeys::kTotalFailed);
    // The vehicle stands still.
    if (Engine::Vehicle::VehicleController* vehicle = Engine::Vehicle::PlayerVehicle::Current()) {
        vehicle->controlEnabled = false;
        if (auto* body = vehicle->Object().GetComponent<Engine::Rigidbody>()) {
            body->SetKinematic(true);
        }
    }
    SetTimerText("00:00");
    // The bus has stopped: the failure is on the disk before anything else can happen.
    Engine::Prefs::Save();
}

void GameController::OnCreated() {
    if (instance_ && instance_ != this) {
        GetWorld().DestroyImmediate(instance_->Object());
        // The older controller may have shared this object.
        if (!IsAlive())
            return;
    }
    instance_ = this;
}

void GameController::OnFirstFrame() {
    // Straight into the field: no event, nothing stored, PreviousMode kept.
    mode_ = Zelqor::Save::PrefsUtil::GameMode();
    SetState(GameState::Starting);
    // Each stop place's two stops learn its index.
    for (size_t i = 0; i < stopContainers.size(); ++i) {
        const auto stops = Game::FirstTwoStops(stopContainers[i]);
        if (stops.size() < 2) {
            Engine::Log::Warning("Stop place " + std::to_string(i) + " of '" + Object().Name() +
                                 "' has " + std::to_string(stops.size()) +
                                 " of its two stops; give it both in stopContainers");
        }
        for (Zelqor::Routes::BusStop* stop : stops)
            stop->SetContainerIndex(static_cast<int>(i));
    }
    // Any stored mode but Levels starts the infinite mode, which sets Infinite itself.
    if (mode_ != GameMode::Levels) {
        PlayInfiniteMode();
    } else {
        LoadLevel();
    }
}

void GameController::OnFrame() {
    if (timeLimit && state_ == GameState::Started)
        TimeDown();
}

void GameController::OnApplicationPause(bool) {
    Engine::Prefs::Save();
}

void GameController::OnApplicationQuit() {
    Engine::Prefs::Save();
}

void GameController::OnDestroyed() {
    if (instance_ == this)
        instance_ = nullptr;
}

float TimeLeftPercentage(float minutes, float seconds, float limitMinutes, float limitSeconds) {
    return (seconds + minutes * 60.0f) * 100.0f / (limitSeconds + limitMinutes * 60.0f);
}

}  // namespace Zelqor::Game
