#include "game/bus_doors.h"

#include <algorithm>
#include <cmath>

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"

namespace Zelqor::Game {

Routes::BusStop* BusDoors::HoldingStop() const {
    // The stops count the player's bus, whichever it is.
    const auto* vehicle = Object().GetComponent<Engine::Vehicle::VehicleController>();
    if (!vehicle || vehicle != Engine::Vehicle::PlayerVehicle::Current())
        return nullptr;
    // A bus that drives off with the countdown still running (it left every volume at once,
    // which does not cancel) shuts its doors.
    if (std::fabs(vehicle->SpeedKmh()) > kHeldKmh)
        return nullptr;
    const GameController* controller = GameController::Instance();
    Level* level = controller ? controller->selectedLevel.Get() : nullptr;
    if (!level)
        return nullptr;
    for (Routes::BusStop* stop : {level->start.Get(), level->end.Get()}) {
        if (stop && stop->IsActiveAndEnabled() && stop->CountdownRunning())
            return stop;
    }
    return nullptr;
}

void BusDoors::OnFrame() {
    const bool wanted = HoldingStop() != nullptr;
    if (run_.wantOpen && !wanted)
        SoundClosing();
    run_.wantOpen = wanted;
    if (const GameController* controller = GameController::Instance()) {
        run_.stateSeen = true;
        run_.state = controller->State();
    }
    Move(Time().deltaTime);
}

void BusDoors::Move(float dt) {
    const float step = dt / std::max(openSeconds, 0.01f);
    run_.opening = std::clamp(run_.opening + (run_.wantOpen ? step : -step), 0.0f, 1.0f);
    // Eased, as a door's air ram starts and stops softly.
    const float t = run_.opening * run_.opening * (3 - 2 * run_.opening);
    for (const Leaf& leaf : leaves) {
        if (leaf.leaf)
            leaf.leaf->transform.SetLocalPosition(leaf.closed + (leaf.open - leaf.closed) * t);
    }
}

void BusDoors::SoundClosing() {
    const GameController* controller = GameController::Instance();
    const bool boardingOver = controller && run_.stateSeen && run_.state == GameState::Starting &&
                              controller->State() == GameState::Started;
    if (boardingOver)
        return;
    if (Engine::AudioSource* source = audioSource.Get(); source && source->IsActiveAndEnabled())
        source->PlayOneShot(closingClip);
}

}  // namespace Zelqor::Game
