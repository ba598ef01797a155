/*
 * Detects a bus parked in a stop's volumes and, depending on the game's state and mode, runs a
 * countdown or offers a trip. The trigger items report through the shared flags and isTriggered_,
 * which OnFrame reads each frame. During a running game CheckArrival starts or cancels the
 * countdown; AnimateCR then steps it until EndCountdown finishes or starts the level. The checking
 * flag keeps one parking from starting the countdown again every frame.
 */
#include "routes/bus_stop.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "hud/ui_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Routes {

using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using Zelqor::Hud::UIController;

namespace {

const char* const kRouteWarning =
    "WARNING,\nYou have to follow the path in the map\nOpen the map and look for the white "
    "dots\nAnd Cross over them.";

// A scene without a controller plays as if nothing had started yet.
GameState CurrentState() {
    GameController* controller = GameController::Instance();
    return controller ? controller->State() : GameState::Starting;
}

// Falling back to Levels means that without a controller no trip is offered, as that needs
// Infinite.
GameMode CurrentMode() {
    GameController* controller = GameController::Instance();
    return controller ? controller->Mode() : GameMode::Levels;
}

}  // namespace

bool BusStop::back = false;
bool BusStop::backLeft = false;
bool BusStop::backRight = false;
bool BusStop::front = false;
bool BusStop::frontLeft = false;
bool BusStop::frontRight = false;

// Returns a reference so that callers can write the flag as well as read it. FrontRight leaves the
// switch for the final return, which gives a value outside the enumerators a reference too.
bool& BusStop::Flag(TriggerType type) {
    switch (type) {
        case TriggerType::Back:
            return back;
        case TriggerType::BackLeft:
            return backLeft;
        case TriggerType::BackRight:
            return backRight;
        case TriggerType::Front:
            return front;
        case TriggerType::FrontLeft:
            return frontLeft;
        case TriggerType::FrontRight:
            break;
    }
    return frontRight;
}

void BusStop::SetLevel(Game::Level* value) {
    level_ = value;
}

bool BusStop::AllFlagsSet() {
    return back && backLeft && backRight && front && frontLeft && frontRight;
}

// --- Lifecycle ---------------------------------------------------------------------------

void BusStop::OnEnabled() {
    Reset();
}

void BusStop::OnDisabled() {
    Reset();
}

void BusStop::OnFirstFrame() {
    SetPassengers();
}

void BusStop::OnFrame() {
    // The flags are shared by all stops, so this stop's own isTriggered_ decides whether the
    // parking concerns it.
    if (!isTriggered_)
        return;
    const GameState state = CurrentState();
    // In states other than Started and Starting, parking has no effect.
    if (state == GameState::Started) {
        CheckArrival();
        return;
    }
    // Repeats every frame while the bus stays parked; the stop type is not tested.
    if (state == GameState::Starting && AllFlagsSet() && CurrentMode() == GameMode::Infinite) {
        SelectTrip();
    }
}

void BusStop::CheckArrival() {
    if (!AllFlagsSet()) {
        // Runs every frame until all six flags are set; with no countdown remembered, it only
        // clears checking.
        CancelCountdown();
        return;
    }
    // The countdown already runs.
    if (checking)
        return;
    // Asked again each frame while the bus stays parked with points missing, so an end stop
    // repeats its warning.
    if (!RouteComplete()) {
        // A start stop warns of nothing.
        if (type == BusStopType::End) {
            if (UIController* hud = UIController::Instance())
                hud->ShowInfoBox(kRouteWarning, true);
        }
        return;
    }
    StartCountdown();
}

void BusStop::StartCountdown() {
    // Without this the next frame would call Animate again and push endTime another 4 s ahead.
    checking = true;
    Animate(true, nullptr);
}

void BusStop::CancelCountdown() {
    checking = false;
    Animate(false, nullptr);
}

bool BusStop::RouteComplete() const {
    Game::Level* level = Level();
    // A stop with no level or no path has nothing to follow and counts as complete. So does a path
    // without Point waypoints, since all_of is true for an empty range.
    if (!level || !level->path)
        return true;
    auto waypoints = level->path->Object().GetComponentsInChildren<Waypoint>();
    return std::all_of(waypoints.begin(), waypoints.end(), [](const Waypoint* waypoint) {
        return waypoint->type != Waypoint::WaypointType::Point || waypoint->IsPassed();
    });
}

void BusStop::SelectTrip() {
    if (GameController* controller = GameController::Instance())
        controller->selectedLevel = Level();
    if (UIController* hud = UIController::Instance()) {
        hud->ShowPauseOverlay(true);
        hud->ShowPlayLevel(true);
    }
}

// --- Countdown ---------------------------------------------------------------------------

void BusStop::Animate(bool playing, std::function<void()> callback) {
    if (playing) {
        // Set before the routine starts, because each of its steps works out the remaining time
        // from endTime.
        endTime = Time().time + kCountdownSeconds;
        if (UIController* hud = UIController::Instance())
            hud->ShowTimer(true);
        animateCR = StartRoutine(AnimateCR(std::move(callback)));
        return;
    }
    // With no routine remembered the display is left alone, so repeated cancels do not touch the
    // HUD.
    if (animateCR) {
        Setup();
        StopRoutine(animateCR);
        animateCR = {};
    }
}

// The callback is taken by value so that it lives in the coroutine across the waits; a reference
// could dangle.
Engine::Routine BusStop::AnimateCR(std::function<void()> callback) {
    int remaining = 0;
    do {
        co_await Engine::Wait::Seconds(kCountdownStep);
        remaining = ShowCountdownStep();
        // Skipped on the last step, so EndCountdown follows at once and the 0 is replaced in the
        // same frame.
        if (remaining > 0)
            co_await Engine::Wait::NextFrame();
    } while (remaining > 0);
    EndCountdown(callback);
}

// 1.5 s after the start this gives 4 - 1 - 1.5 = 1.5. It only means something while
// CountdownRunning is true, since endTime keeps its last value otherwise.
float BusStop::CountdownSecondsLeft() const {
    // The countdown ends at the step that finds no whole second left.
    return std::max(0.0f, endTime - 1 - Time().time);
}

int BusStop::ShowCountdownStep() {
    // The box's own copy of its material, so no other box changes colour.
    if (parkRenderer)
        parkRenderer->GetMaterial().color = parkedColor;
    // Truncation shows 3 at the first step, with about 3.9 s left, and reaches 0 once less than 1
    // s is left. The countdown therefore takes about 3 s, not 4.
    const int remaining = std::max(0, static_cast<int>(std::trunc(endTime - Time().time)));
    if (UIController* hud = UIController::Instance())
        hud->SetCountDownText(std::to_string(remaining));
    return remaining;
}

void BusStop::EndCountdown(const std::function<void()>& callback) {
    Setup();
    if (callback)
        callback();
    // From here only the conditions in OnFrame and CheckArrival hold back a new countdown: if the
    // state stayed Started with the bus still parked at an end stop, the next frame would begin
    // one.
    checking = false;
    GameController* controller = GameController::Instance();
    UIController* hud = UIController::Instance();
    if (type == BusStopType::End) {
        if (controller)
            controller->FinishGame();
        if (hud)
            hud->ShowTimeDown(false);
        return;
    }
    if (controller)
        controller->SetState(GameState::Started);
    if (hud)
        hud->ShowTimeDown(true);
    // Has to stay last: disabling runs Reset, which stops this stop's routines, including the one
    // that got here.
    Object().SetActive(false);
}

void BusStop::Setup() {
    endTime = Time().time + kCountdownSeconds;
    if (parkRenderer)
        parkRenderer->GetMaterial().color = Engine::Color::White();
    if (UIController* hud = UIController::Instance()) {
        hud->SetCountDownText("3");
        hud->ShowTimer(false);
    }
}

void BusStop::Reset() {
    animateCR = {};
    isTriggered_ = false;
    checking = false;
    // Shared by all stops, so enabling or disabling one stop also forgets a parking under way at
    // another.
    back = backLeft = backRight = front = frontLeft = frontRight = false;
    // Reaches countdowns whose handle a later Animate has overwritten, too.
    StopAllRoutines();
}

// --- Passengers and the start icon ---------------------------------------------------------

void BusStop::SetPassengers() {
    if (!passengers)
        return;
    const bool started = CurrentState() == GameState::Started;
    for (Engine::Animation* figure : passengers->GetComponentsInChildren<Engine::Animation>()) {
        if (started) {
            figure->Play("idle");
        } else {
            // Drawn inside the loop, so neighbouring figures can differ; a draw of 2 plays
            // "celebration2".
            figure->Play("celebration" + std::to_string(GetWorld().Random().Range(2, 3)));
        }
    }
}

// OnFrame does not refresh the icon or the clips, so they show the state and mode at the time of
// the last call.
void BusStop::PlayInfinite() {
    if (startIcon) {
        startIcon->SetActive(type == BusStopType::Start && CurrentState() == GameState::Starting &&
                             CurrentMode() == GameMode::Infinite);
    }
    SetPassengers();
}

void BusStop::CheckStates() {
    // Asks this stop's items directly instead of the shared flags. An empty reference does not
    // count as reporting but still counts in the total, so it keeps the stop from being full.
    const auto reporting = std::count_if(items.begin(), items.end(),
                                         [](const auto& item) { return item && item->State(); });
    const auto all = static_cast<std::ptrdiff_t>(items.size());
    // Limited to a running check, so a partly filled stop without a countdown is left alone.
    if (checking && reporting < all)
        CancelCountdown();
    if (reporting == all) {
        if (CurrentMode() == GameMode::Infinite && CurrentState() == GameState::Starting)
            SelectTrip();
        if (RouteComplete())
            StartCountdown();
    }
}

}  // namespace Zelqor::Routes
