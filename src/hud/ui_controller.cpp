#include "hud/ui_controller.h"

#include "game/game_controller.h"
#include "hud/info_box.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Hud {

using Game::GameController;

UIController* UIController::instance_ = nullptr;

void UIController::Show(const Engine::Ref<Engine::SceneObject>& object, bool enable) {
    if (object)
        object->SetActive(enable);
}

void UIController::SetCountDownText(const std::string& text) {
    if (countDownText)
        countDownText->text = text;
}

void UIController::SetTimerText(const std::string& text) {
    if (timerText)
        timerText->text = text;
}

void UIController::ShowInfoBox(const std::string& message, bool indicator) {
    // Dropped, not queued, during the cool-down.
    if (infoBoxCoolDown || !infoBox)
        return;
    infoBox->ShowInfo(message);
    coolDownRoutine_ = StartRoutine(InfoBoxCoolDown());
    ShowMinimapIndicator(indicator);
}

Engine::Routine UIController::InfoBoxCoolDown() {
    infoBoxCoolDown = true;
    co_await Engine::Wait::Seconds(infoBoxCoolDownTime);
    ShowMinimapIndicator(false);
    infoBoxCoolDown = false;
}

void UIController::OnStateChanged(GameState state) {
    if (state == GameState::Started) {
        activePlayerVehicle = Engine::Vehicle::PlayerVehicle::Current();
    } else {
        activePlayerVehicle.Reset();
    }
}

void UIController::OnCreated() {
    if (instance_ && instance_ != this) {
        GetWorld().DestroyImmediate(instance_->Object());
        // The older HUD may have shared this object.
        if (!IsAlive())
            return;
    }
    instance_ = this;
    stateListener_ =
        GameController::OnGameStateChanged.AddListener([this](GameState s) { OnStateChanged(s); });
}

void UIController::OnEnabled() {
    // Switching the HUD's object off stops the cool-down routine before it could clear its flag;
    // without this every later message would be dropped.
    if (infoBoxCoolDown && !IsRoutineRunning(coolDownRoutine_))
        infoBoxCoolDown = false;
}

void UIController::OnFirstFrame() {
    if (timerText)
        clockColor_ = timerText->color;
    ShowFinishFailed(false);
    ShowFinishSuccess(false);
    ShowTimer(false);
    ShowTimeDown(false);
}

void UIController::ColourTheClock() {
    if (!timerText)
        return;
    const GameController* controller = GameController::Instance();
    const bool lastSeconds =
        controller && controller->timeLimit && controller->minutes <= 0 && controller->seconds < 10;
    timerText->color = lastSeconds ? lastSecondsColor : clockColor_;
}

void UIController::OnFrame() {
    ColourTheClock();
    ShowGauges();
    // No vehicle watched: the empty-tank panel stays shut.
    Engine::Vehicle::VehicleController* vehicle = activePlayerVehicle.Get();
    if (!vehicle)
        return;
    // Every frame while the tank is empty, so the panel cannot stay closed.
    if (vehicle->fuelLevel <= 0) {
        ShowPauseOverlay(true);
        ShowBuyGas(true);
    }
}

void UIController::ShowGauges() {
    // With no player vehicle the gauges keep their last values.
    const Engine::Vehicle::VehicleController* vehicle = Engine::Vehicle::PlayerVehicle::Current();
    if (!vehicle)
        return;
    // Two values only; no amount of damage is measured.
    if (damageFilledImage)
        damageFilledImage->SetFillAmount(vehicle->isRepaired ? 1.0f : 0.5f);
    if (fuelFilledImage) {
        fuelFilledImage->SetFillAmount(vehicle->fuelLevel / vehicle->fuelCapacity);
        ShowFuelIndicator(vehicle->FuelLow());
    }
}

void UIController::OnDestroyed() {
    // The listener goes in any case: it must never outlive this HUD.
    GameController::OnGameStateChanged.RemoveListener(stateListener_);
    if (instance_ == this)
        instance_ = nullptr;
}

}  // namespace Zelqor::Hud
