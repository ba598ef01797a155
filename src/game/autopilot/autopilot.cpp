/*
 * Plays the game through two callbacks that share run_. The frame handler reads the game state,
 * picks the stop to drive to and creates or drops the run; the physics step lets that run write
 * the vehicle's inputs, and holds the vehicle when there is no run. A run that gets stuck is only
 * flagged in the physics step and is reported from the next frame. Waits belong to the frame side,
 * where one that lasts too long becomes a stuck report. Every ending goes through Report, which
 * decides whether done_ is set; from then on the vehicle is just held.
 */
#include "game/autopilot/autopilot.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "economy/buy_gas_ui.h"
#include "economy/coin_controller.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "hud/finish_level.h"
#include "hud/ui_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/pointer_events.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/waypoints_container.h"
#include "save/prefs_util.h"

namespace Zelqor::Game {

using Controllers::GameController;
using Controllers::GameMode;
using Controllers::UIController;
using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleController;

namespace {

// Seconds of game time between two presses of the engine button.
constexpr float kEngineButtonPause = 2.0f;

// An unset reference counts as not shown, so callers need no null check of their own.
bool Shown(const Engine::Ref<Engine::SceneObject>& panel) {
    return panel && panel->ActiveInHierarchy();
}

// The play-level panel is up with one of the trips on offer: only those are shown.
bool PreviewShown() {
    const UIController* hud = UIController::Instance();
    const GameController* controller = GameController::Instance();
    const Level* trip = controller ? controller->selectedLevel.Get() : nullptr;
    return hud && Shown(hud->playLevel) && trip && trip->Object().ActiveInHierarchy();
}

int ShownStars() {
    const UIController* hud = UIController::Instance();
    if (!hud)
        return 0;
    // Tested from the highest down, so if several of these objects are active at once the largest
    // count wins.
    if (Shown(hud->finishSuccess3Star))
        return 3;
    if (Shown(hud->finishSuccess2Star))
        return 2;
    return Shown(hud->finishSuccess1Star) ? 1 : 0;
}

// The wallet's balance; the stored one only without a wallet, as reading it is slow.
int Balance() {
    if (const Controllers::CoinController* wallet = Controllers::CoinController::Instance())
        return wallet->Coins();
    return Utils::PrefsUtil::Coins();
}

// Sums the straight pieces: (0,0,0), (3,0,4), (3,0,10) gives 5 + 6 = 11. With fewer than two
// points the loop does not run and the result is 0.
float Length(const std::vector<Engine::Vec3>& line) {
    float length = 0;
    for (size_t i = 1; i < line.size(); ++i)
        length += Engine::Vec3::Distance(line[i - 1], line[i]);
    return length;
}

}  // namespace

// The state is tested here, before the click is sent, and the result tells callers whether to try
// another button or go on waiting.
bool Press(Engine::UI::Button& button) {
    if (!button.interactable || !button.IsActiveAndEnabled())
        return false;
    button.OnPointerClick(Engine::UI::PointerEventData{});
    return true;
}

// --- Physics step: the driving ------------------------------------------------------------

void Autopilot::OnPhysicsStep() {
    VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle)
        return;
    Engine::Vehicle::DrivingInput& input = vehicle->input;
    if (!done_ && run_ && vehicle->controlEnabled) {
        // Step fills in the inputs itself. Its Stuck result is only noted here; OnFrame makes the
        // report, so onReport is not called from within the physics step.
        if (run_->Step(*vehicle, Time().time, input) == StopRun::Status::Stuck)
            stuck_ = true;
        return;
    }
    // Reached when stopped, without a run, or while control is disabled. All four axes are
    // written, since values left by the last Step would otherwise stay in the input.
    input.throttle = 0;
    input.brake = 0;
    input.steer = 0;
    input.handbrake = 1;
}

// --- Frame: the game's flow ---------------------------------------------------------------

void Autopilot::OnFrame() {
    GameController* controller = GameController::Instance();
    if (done_ || !controller)
        return;
    const GameState state = controller->State();
    // lastState_ starts empty, so the first frame counts as a change too, and the level and
    // balance are set up even if the autopilot joins in mid-game.
    if (state != lastState_)
        StateChanged(state);
    // Runs on in every frame, whatever is going on; Wait sets it back to 0 when a new wait begins.
    // It uses unscaled time, so a paused or slowed game still runs into the limit.
    waiting_ += Time().unscaledDeltaTime;

    // Comes before the state switch, so that the report can still ask the run where it stood;
    // Report then drops the run.
    if (stuck_) {
        Report(AutopilotReport::Outcome::Stuck, run_ ? run_->Where() : Here());
        return;
    }
    const UIController* hud = UIController::Instance();
    // The open panel takes precedence over driving in every state. The run is kept meanwhile, so
    // the drive can go on from its progress once the panel is closed.
    if (hud && Shown(hud->buyGas)) {
        Refuel();
        return;
    }
    StartEngineIfOff();

    switch (state) {
        case GameState::Finished:
        case GameState::Failed:
            run_.reset();
            // reported_ starts out true and is cleared only on entering Started, so a result
            // screen that was already up when the autopilot joined is not reported, and each
            // attempt is reported once.
            if (!reported_)
                Report(state == GameState::Finished ? AutopilotReport::Outcome::Finished
                                                    : AutopilotReport::Outcome::Failed);
            // Report may just have set done_, after a failure or the last trip to play; then no
            // button may be pressed any more.
            if (!done_)
                GoOnFromResult();
            return;
        case GameState::Starting:
            if (controller->Mode() == GameMode::Levels) {
                run_.reset();
                Wait("the boarding countdown");
            } else {
                Roam();
            }
            return;
        case GameState::Started: {
            const VehicleController* vehicle = PlayerVehicle::Current();
            Level* level = controller->selectedLevel.Get();
            if (!vehicle || !vehicle->controlEnabled || !level) {
                // The same text as in the Starting case, but StateChanged has cleared waitingFor_
                // in between, so each state gets the full stuckSeconds.
                Wait("the boarding countdown");
                return;
            }
            // Taken again in every driven frame, so that coinsPaid holds only what arrives with
            // the finish. With 1000 in the last driven frame and 1140 at the result, 140 is
            // reported, whatever changed earlier in the drive.
            balanceBefore_ = Balance();
            DriveLevel(*level);
            return;
        }
    }
}

// Clears what belongs to the state just left: the panel timer, the pressed flag, the current wait
// and the run. It must run before the state switch in OnFrame, which relies on level_ and trip_
// being set.
void Autopilot::StateChanged(GameState state) {
    lastState_ = state;
    looking_ = 0;
    pressed_ = false;
    waitingFor_.clear();
    run_.reset();
    const GameController* controller = GameController::Instance();
    const bool boarding = state == GameState::Starting && controller->Mode() == GameMode::Levels;
    // Finished and Failed leave here with level_, trip_ and balanceBefore_ untouched, because the
    // report made later in the same frame still needs them.
    if (state != GameState::Started && !boarding) {
        // Between trips nothing is being played.
        if (state == GameState::Starting) {
            level_ = 0;
            trip_.clear();
        }
        return;
    }
    // A level or trip begins: what the report will name.
    const Level* level = controller->selectedLevel.Get();
    if (level && level->type == Level::LevelType::Default) {
        // The controller counts levels from 0 and the report from 1, so index 2 is reported as
        // level 3; 0 remains free to mean a trip.
        level_ = controller->ActiveLevelNum() + 1;
        trip_.clear();
    } else {
        level_ = 0;
        trip_ = level ? level->Object().Name() : std::string();
    }
    if (state == GameState::Started)
        reported_ = false;
    balanceBefore_ = Balance();
}

void Autopilot::DriveLevel(Level& level) {
    waitingFor_.clear();
    BusStop* end = level.end.Get();
    if (!end) {
        Report(AutopilotReport::Outcome::Stuck, Here() + ": the level has no end stop");
        return;
    }
    // Called every frame, so a run that already fits this level and end stop must be kept: a new
    // one would lose its progress and its stuck timing.
    if (run_ && runLevel_ == &level && run_->Stop() == end)
        return;
    run_.emplace(*end, level.path.Get(), wayFinder, style, stuckSeconds);
    runLevel_ = &level;
}

void Autopilot::Roam() {
    if (PreviewShown()) {
        // Without a run the physics step applies the handbrake, so the vehicle stands still while
        // the preview is up.
        run_.reset();
        looking_ += Time().unscaledDeltaTime;
        // With readingSeconds at 0.5 and frames of 0.2 s, the sum is 0.2, 0.4, then 0.6, so the
        // third frame presses. pressed_ then blocks a second press until the preview closes or the
        // state changes.
        if (pressed_ || looking_ < readingSeconds)
            return;
        if (playTripButton && Press(*playTripButton)) {
            pressed_ = true;
            return;
        }
        Wait("a play control on the trip preview");
        return;
    }
    looking_ = 0;
    pressed_ = false;

    // The offers: shown stops with their start icon up and a trip to choose.
    std::vector<BusStop*> offers;
    for (BusStop* stop : GetWorld().FindAllOfType<BusStop>()) {
        if (stop->startIcon && stop->startIcon->ActiveInHierarchy() && stop->Level())
            offers.push_back(stop);
    }
    // A target that is still on offer is kept even if another has become nearer, so the vehicle
    // does not swing between two stops on its way.
    if (run_ && run_->Stop()) {
        for (BusStop* offer : offers) {
            if (offer == run_->Stop())
                return;
        }
    }
    run_.reset();
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (offers.empty() || !vehicle) {
        Wait("a trip on offer");
        return;
    }
    waitingFor_.clear();

    // The nearest by the way there.
    const Engine::Transform& at = vehicle->Object().transform;
    // Offers are compared by the length of the way from the current position and heading, not by
    // straight distance, since a near stop may need a long detour.
    const GroundPose from{at.Position(), HeadingDegrees(Ground(at.Forward()))};
    const WayFinder way =
        wayFinder ? wayFinder : OpenGroundWay(VehicleGeometry::Of(*vehicle).TurnRadius() * 1.4f);
    BusStop* nearest = nullptr;
    float shortest = std::numeric_limits<float>::max();
    for (BusStop* offer : offers) {
        const Bay bay = Bay::Of(*offer);
        // The second ground coordinate is world z, so a bay centred at (4, 9) is passed on as (4,
        // 0, 9).
        const std::vector<Engine::Vec3> line =
            way(from, {{bay.centre.x, 0, bay.centre.y}, bay.Yaw()});
        const float length = line.empty() ? std::numeric_limits<float>::max() - 1 : Length(line);
        if (length < shortest) {
            shortest = length;
            nearest = offer;
        }
    }
    run_.emplace(*nearest, nullptr, wayFinder, style, stuckSeconds);
    // This run belongs to no level; an empty reference keeps DriveLevel from taking it for its
    // own.
    runLevel_.Reset();
}

void Autopilot::GoOnFromResult() {
    looking_ += Time().unscaledDeltaTime;
    if (pressed_ || looking_ < readingSeconds)
        return;
    for (UI::FinishLevel* panel : GetWorld().FindAllOfType<UI::FinishLevel>()) {
        // The order is the preference: next level first, then infinite mode. Press refuses a
        // button that is inactive or disabled, so the loop falls through to the one on offer.
        for (Engine::UI::Button* button :
             {panel->nextLevelButton.Get(), panel->goInifinityButton.Get()}) {
            if (button && Press(*button)) {
                pressed_ = true;
                return;
            }
        }
    }
    Wait("a next-level or infinite-mode button on the result panel");
}

// Called every frame with the same text while a wait lasts; a different text starts the clock
// afresh. The text must therefore stay constant during one wait, which is why the changing
// position is added only to the report.
void Autopilot::Wait(const std::string& what) {
    if (what != waitingFor_) {
        waitingFor_ = what;
        waiting_ = 0;
        return;
    }
    if (waiting_ > stuckSeconds)
        Report(AutopilotReport::Outcome::Stuck, Here() + ", waiting for " + what);
}

void Autopilot::StartEngineIfOff() {
    VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle || !vehicle->controlEnabled || vehicle->engineOn || vehicle->EngineStarting() ||
        vehicle->fuelLevel <= 0)
        return;
    // Measured in game time, so no presses follow while the game is paused. lastEnginePress_
    // starts at -100, which lets the first press through even at time 0.
    if (Time().time - lastEnginePress_ < kEngineButtonPause)
        return;
    lastEnginePress_ = Time().time;
    vehicle->input.PressEngine();
}

// Works over several frames, with at most one successful press in each: while the tank is empty it
// tries the fuel buttons, and once there is any fuel at all it presses the close control. A
// missing vehicle is treated like an empty tank.
void Autopilot::Refuel() {
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (vehicle && vehicle->fuelLevel > 0) {
        if (closeFuelButton && Press(*closeFuelButton))
            return;
        Wait("a close control on the fuel-and-repair panel");
        return;
    }
    for (UI::BuyGasUI* panel : GetWorld().FindAllOfType<UI::BuyGasUI>()) {
        for (Engine::UI::Button* button : {panel->fuelButton.Get(), panel->freeFuelButton.Get()}) {
            if (button && Press(*button))
                return;
        }
    }
    Wait("a fuel button on the fuel-and-repair panel");
}

void Autopilot::Report(AutopilotReport::Outcome outcome, const std::string& where) {
    const GameController* controller = GameController::Instance();
    AutopilotReport report;
    report.level = level_;
    report.trip = trip_;
    report.outcome = outcome;
    report.balance = Balance();
    // A stuck attempt was paid nothing by a finish, so its coinsPaid stays 0.
    if (outcome != AutopilotReport::Outcome::Stuck)
        report.coinsPaid = report.balance - balanceBefore_;
    if (controller)
        report.secondsLeft = std::max(controller->minutes * 60 + controller->seconds, 0.0f);
    if (outcome == AutopilotReport::Outcome::Finished && report.secondsLeft > 0)
        report.stars = ShownStars();
    report.where = where;
    reported_ = true;
    // This report is not in reports_ yet, hence the + 1: with tripsToPlay at 3 and two reports
    // stored, 2 + 1 >= 3 makes this one the last.
    report.last = outcome != AutopilotReport::Outcome::Finished ||
                  (tripsToPlay > 0 && static_cast<int>(reports_.size()) + 1 >= tripsToPlay);
    done_ = report.last;
    run_.reset();
    reports_.push_back(report);
    // Called after all state is updated, so a callback that asks Done() or Reports() already sees
    // this report counted.
    if (onReport)
        onReport(report);
}

std::string Autopilot::Here() const {
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle)
        return "with no vehicle";
    const Engine::Transform& transform = vehicle->Object().transform;
    char text[96];
    // Prints ground coordinates, world x and z, such as "at (12.0, -3.5) heading 90"; snprintf
    // cuts the text off at the buffer's size.
    std::snprintf(text, sizeof text, "at (%.1f, %.1f) heading %.0f", transform.Position().x,
                  transform.Position().z, HeadingDegrees(Ground(transform.Forward())));
    return text;
}

// The first match wins: a stop outranks a run, and a run outranks a wait.
std::string Autopilot::Activity() const {
    if (done_)
        return "stopped";
    if (run_)
        return run_->Where();
    if (!waitingFor_.empty())
        return Here() + ", waiting for " + waitingFor_;
    return Here();
}

void Autopilot::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(playTripButton);
    map.Remap(closeFuelButton);
}

}  // namespace Zelqor::Game
