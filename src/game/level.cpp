/*
 * Ties a level to its stops and its route. Creation claims both stops for the level, and Setup
 * claims them again when the level is shown, since a stop remembers only one level. Outside level
 * mode, Setup leaves the end stop alone.
 */
#include "game/level.h"

#include "game/game_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "routes/bus_stop.h"
#include "routes/waypoint_util.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Game {

using Routes::WaypointUtil;

namespace {

// Without a controller, the answer is level mode.
bool InLevelMode() {
    auto* controller = Zelqor::Game::GameController::Instance();
    return !controller || controller->Mode() == Zelqor::GameMode::Levels;
}

}  // namespace

void Level::OnCreated() {
    playedCount_ = 0;
    if (start)
        start->SetLevel(this);
    if (end)
        end->SetLevel(this);
}

void Level::Setup() {
    const bool levelMode = InLevelMode();
    if (levelMode && end) {
        end->SetLevel(this);
        end->type = BusStop::BusStopType::End;
        end->Object().SetActive(true);
    }
    if (start) {
        start->Object().SetActive(true);
        start->SetLevel(this);
        start->type = BusStop::BusStopType::Start;
        start->PlayInfinite();
    }
    // Hiding comes first, because this sweep also covers the level's own route.
    WaypointUtil::ActivateAllWaypointContainersInScene(false);
    // In infinite mode the route waits for the trip's preview.
    if (path)
        path->Object().SetActive(levelMode);
}

void Level::ShowPaths() {
    WaypointUtil::ActivateAllWaypointContainersInScene(false);
    if (path)
        path->Object().SetActive(true);
}

}  // namespace Zelqor::Game
