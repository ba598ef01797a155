// The in-game HUD: shows and hides its panels for the game flow and the stops, sets the two clock
// texts, drives the fuel and damage gauges of the vehicle being driven, opens the fuel-and-repair
// panel when the tank is empty, and shows short messages with a cool-down.
//
// A scene singleton like the game controller: a newer HUD destroys the older one's whole object on
// creation and takes over Instance().
//
// Every Show operation switches one referenced object on or off and does nothing when the
// reference is not assigned; the text setters likewise.
//
// The HUD watches a vehicle only while a level is being driven: its state listener takes the
// package's current player vehicle when the game state becomes Started and lets go of it for
// every other state, so the empty-tank panel stays shut outside Started. The fuel and damage
// gauges and the low-fuel sign show the current player vehicle in every state: between endless
// trips the bus is driven too, and a gauge that stood still there would show a full tank beside
// the dashboard's lit low-fuel lamp.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shared/game_types.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Vehicle {
class VehicleController;
}

namespace Zelqor::Hud {
class InfoBox;
}

namespace Zelqor::Hud {

class UIController : public Engine::ComponentOf<UIController, Engine::Behaviour> {
  public:
    // --- Set in the scene -----------------------------------------------------------------
    Engine::Ref<Engine::SceneObject> buyGas;  // the fuel-and-repair panel
    Engine::Ref<Engine::SceneObject> finishFailed;
    Engine::Ref<Engine::SceneObject> finishSuccess;
    Engine::Ref<Engine::SceneObject> finishSuccess1Star;
    Engine::Ref<Engine::SceneObject> finishSuccess2Star;
    Engine::Ref<Engine::SceneObject> finishSuccess3Star;
    // The infinite mode's play-level panel with the trip preview.
    Engine::Ref<Engine::SceneObject> playLevel;
    Engine::Ref<Engine::SceneObject> fuelIndicatior;     // low-fuel warning icon
    Engine::Ref<Engine::SceneObject> minimapIndicatior;  // minimap hint beside some messages
    Engine::Ref<Engine::SceneObject> pauseOverlay;       // behind modal panels
    Engine::Ref<Engine::SceneObject> timeDown;           // the level clock panel (timerText)
    Engine::Ref<Engine::SceneObject> timerCount;         // the stop countdown (countDownText)
    Engine::Ref<Zelqor::Hud::InfoBox> infoBox;
    // Seconds of game time during which further messages are dropped.
    float infoBoxCoolDownTime = 5;
    Engine::Ref<Engine::UI::Image> damageFilledImage;
    Engine::Ref<Engine::UI::Image> fuelFilledImage;
    Engine::Ref<Engine::UI::Text> countDownText;
    Engine::Ref<Engine::UI::Text> timerText;
    // The level clock's colour in its last ten seconds.
    Engine::Color lastSecondsColor = Engine::Color::FromBytes(235, 60, 50);

    static UIController* Instance() { return instance_; }

    void ShowBuyGas(bool enable) { Show(buyGas, enable); }
    void ShowFinishFailed(bool enable) { Show(finishFailed, enable); }
    void ShowFinishSuccess(bool enable) { Show(finishSuccess, enable); }
    void ShowFinishSuccess1Star(bool enable) { Show(finishSuccess1Star, enable); }
    void ShowFinishSuccess2Star(bool enable) { Show(finishSuccess2Star, enable); }
    void ShowFinishSuccess3Star(bool enable) { Show(finishSuccess3Star, enable); }
    void ShowPlayLevel(bool enable) { Show(playLevel, enable); }
    void ShowFuelIndicator(bool enable) { Show(fuelIndicatior, enable); }
    void ShowMinimapIndicator(bool enable) { Show(minimapIndicatior, enable); }
    void ShowPauseOverlay(bool enable) { Show(pauseOverlay, enable); }
    void ShowTimeDown(bool enable) { Show(timeDown, enable); }
    void ShowTimer(bool enable) { Show(timerCount, enable); }
    void SetCountDownText(const std::string& text);
    void SetTimerText(const std::string& text);

    // Shows the message unless a message is cooling down (then it is dropped), starts the
    // cool-down and shows the minimap hint when indicator is set.
    void ShowInfoBox(const std::string& message, bool indicator);

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    static void Show(const Engine::Ref<Engine::SceneObject>& object, bool enable);
    void OnStateChanged(GameState state);
    Engine::Routine InfoBoxCoolDown();

    // Red while the running level clock is in its last ten seconds, its own colour otherwise.
    void ColourTheClock();
    // The fuel and damage gauges and the low-fuel sign, for the current player vehicle.
    void ShowGauges();

    Engine::Ref<Engine::Vehicle::VehicleController> activePlayerVehicle;
    Engine::Color clockColor_ = Engine::Color::White();
    bool infoBoxCoolDown = false;
    Engine::RoutineHandle coolDownRoutine_;
    Engine::ListenerId stateListener_;

    static UIController* instance_;
};

}  // namespace Zelqor::Hud
