/*
 * Fills the trip panel from the controller's selected level each time the component is enabled.
 * Setup halts the player's vehicle, writes whichever texts are set, and only then asks the
 * controller to show the route. Close makes the matching call with false and undoes nothing
 * itself, and gestures go straight to the shared pan step.
 */
#include "map/pick_level_ui.h"

#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "game/number_text.h"
#include "map/gesture_target.h"
#include "map/swipe_pan.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Map {

using Zelqor::Game::GameController;

void PickLevelUI::OnEnabled() {
    Setup();
}

void PickLevelUI::Setup() {
    GameController* controller = GameController::Instance();
    Game::Level* level = controller ? controller->selectedLevel.Get() : nullptr;
    if (!level)
        return;

    // The vehicle stands still while the player looks at the trip.
    if (Engine::Vehicle::VehicleController* vehicle = Engine::Vehicle::PlayerVehicle::Current()) {
        // Kinematic, so that physics forces no longer move the body; a vehicle without a body
        // still loses engine and control.
        if (Engine::Rigidbody* body = vehicle->Body())
            body->SetKinematic(true);
        vehicle->TurnEngineOff();
        vehicle->controlEnabled = false;
    }
    if (costText)
        costText->text = "$ " + std::to_string(level->coins);
    // Every waypoint of the route counts, also while the route is still hidden (the preview
    // opened below shows it).
    if (distanceText) {
        size_t waypoints = 0;
        if (level->path) {
            waypoints =
                level->path->Object()
                    .GetComponentsInChildren<Zelqor::Routes::Waypoint>(/*includeInactive=*/true)
                    .size();
        }
        // A route of 12 waypoints at 25 each reads 300 m; a level without a path reads 0 m.
        distanceText->text = std::to_string(distanceModifier * static_cast<long>(waypoints)) + " m";
    }
    // No leading zeros: 5 minutes and 0 seconds read 5:0.
    if (timerText) {
        timerText->text = Zelqor::Game::FixedText(level->minutes, 0) + ":" +
                          Zelqor::Game::FixedText(level->seconds, 0);
    }
    // controller is not null here, as level was reached through it.
    controller->ShowInfiniteLevel(true);
}

void PickLevelUI::Close() {
    if (GameController* controller = GameController::Instance())
        controller->ShowInfiniteLevel(false);
}

void PickLevelUI::OnGesture(const Engine::Gestures::GestureEvent& gesture) {
    // PanStep takes references, so both must be set; otherwise the gesture is dropped.
    if (target && wholeCamera)
        Zelqor::Map::PanStep(gesture, *target, *wholeCamera, movingSpeed);
}

}  // namespace Zelqor::Map
