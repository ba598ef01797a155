/*
 * Works out afresh each frame, from the controller's mode and state and the HUD's panels, whether
 * the hint belongs on screen.
 */
#include "hud/trip_hint.h"

#include "game/game_controller.h"
#include "hud/ui_controller.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Hud {

namespace {

bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

void TripHint::OnFrame() {
    const Game::GameController* controller = Game::GameController::Instance();
    const UIController* hud = UIController::Instance();
    const bool waiting = controller && controller->Mode() == GameMode::Infinite &&
                         controller->State() == GameState::Starting;
    const bool covered = hud && (Shown(hud->pauseOverlay) || Shown(hud->playLevel));
    const bool up = waiting && !covered;
    // Compares the panel's own switch: under a hidden parent ActiveInHierarchy would stay false
    // and SetActive would be repeated every frame.
    if (panel && panel->ActiveSelf() != up)
        panel->SetActive(up);
}

}  // namespace Zelqor::Hud
