/*
 * Passes physics contacts with one volume through a tag test and a game-state gate into two
 * places: a flag shared by volume type and the state of one stop. Both callbacks meet the same
 * gate, so a leave during the start phase is dropped just like a stay, and the old values remain.
 */
#include "routes/bus_stop_trigger_item.h"

#include "game/game_controller.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "routes/bus_stop.h"

namespace Zelqor::Routes {

using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;

bool BusStopTriggerItem::Counts(BusStopTriggerType type, const Engine::Collider& other) {
    switch (type) {
        case BusStopTriggerType::Back:
            return other.CompareTag("Back");
        case BusStopTriggerType::Front:
            return other.CompareTag("Front");
        case BusStopTriggerType::BackLeft:
        case BusStopTriggerType::BackRight:
        case BusStopTriggerType::FrontLeft:
        case BusStopTriggerType::FrontRight:
            // The side volumes share the test after the switch.
            break;
    }
    return other.CompareTag("Player");
}

void BusStopTriggerItem::OnTriggerStay(Engine::Collider& other) {
    if (Counts(triggerType, other))
        SetTrigger(true);
}

void BusStopTriggerItem::OnTriggerLeave(Engine::Collider& other) {
    if (Counts(triggerType, other))
        SetTrigger(false);
}

void BusStopTriggerItem::SetTrigger(bool val) {
    // In level mode nothing is recorded before the level's clock starts; a scene without a
    // controller has not started.
    GameController* controller = GameController::Instance();
    if (!controller ||
        (controller->Mode() == GameMode::Levels && controller->State() == GameState::Starting)) {
        return;
    }
    // The flag is keyed by type alone, so items of one type at different stops write the same one.
    BusStop::Flag(triggerType) = val;
    if (busStop)
        busStop->SetIsTriggered(val);
}

}  // namespace Zelqor::Routes
