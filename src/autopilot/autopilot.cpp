#include "autopilot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <utility>

#include "autopilot/pilot_driver.h"
#include "autopilot/press_control.h"
#include "economy/coin_controller.h"
#include "game/game_controller.h"
#include "game/level.h"
#include "hud/ui_controller.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Autopilot {

using Engine::Vec2;
using Engine::Vec3;
using Engine::Vehicle::PlayerVehicle;
using Engine::Vehicle::VehicleController;
using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::BusStopContainer;
using Zelqor::Game::GameController;
using Zelqor::Hud::UIController;
using Zelqor::Routes::Waypoint;
using Zelqor::Routes::WaypointsContainer;

namespace {

// How long the autopilot may stand parked before it decides the stop will not react.
constexpr float kParkedPatience = 10.0f;
// Stood this long in a bay with the stop showing nothing, it backs out and tries again, up to
// kAttempts times in all.
constexpr float kSettle = 1.5f;
constexpr int kAttempts = 4;
constexpr float kBackOut = 18.0f;
// The share of a full tank below which it refuels.
constexpr float kLowFuel = 0.25f;
// The last stretch into a bay runs straight along the bay's axis, long enough for the bus to
// line up with the bay from a lane beside it or the end of a turn.
constexpr float kBayApproach = 20.0f;
// A route point this close to the bay's axis on that stretch is driven over by the bus on it.
constexpr float kOnApproach = 2.5f;

Vec2 Ground(Vec3 p) {
    return {p.x, p.z};
}

Vec2 Flat(Vec3 direction) {
    const Vec2 d{direction.x, direction.z};
    const float length = d.Length();
    return length > 1e-4f ? d * (1.0f / length) : Vec2{0, 1};
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

bool Shown(const Engine::Ref<Engine::SceneObject>& object) {
    return object && object->ActiveSelf();
}

bool LowOnFuel(const VehicleController& vehicle) {
    return vehicle.fuelLevel < vehicle.fuelCapacity * kLowFuel;
}

// Ends a line of points with a straight run along the bay's axis to its centre. The points on
// the run are left to it; a point beside it is kept (a route point has to be driven over, a
// way still turning in has to be followed), and the run then starts past it.
void IntoBay(std::vector<Vec2>& points, const BusStop& stop) {
    const auto& t = stop.Object().transform;
    const Vec2 centre = Ground(t.Position());
    const Vec2 forward = Flat(t.Forward());
    auto along = [&](Vec2 p) { return Dot(p - centre, forward); };
    while (points.size() > 1) {
        const Vec2 p = points.back();
        const float sideways = std::fabs(Dot(p - centre, {forward.y, -forward.x}));
        const bool onRun = along(p) > -kBayApproach - 2.0f && along(p) < 4.0f;
        if (!onRun || sideways > kOnApproach)
            break;
        points.pop_back();
    }
    float start = -kBayApproach;
    if (!points.empty())
        start = std::max(start, along(points.back()) + 4.0f);
    if (start < -4.0f)
        points.push_back(centre + forward * start);
    points.push_back(centre);
}

}  // namespace

void Autopilot::OnPhysicsStep() {
    VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle)
        return;
    Engine::Vehicle::DrivingInput& input = vehicle->input;
    if (done_ || task_ == Task::None || !vehicle->controlEnabled) {
        input.throttle = input.brake = input.steer = 0;
        input.handbrake = 1;
        return;
    }
    if (!vehicle->engineOn && !vehicle->EngineStarting() && vehicle->fuelLevel > 0 &&
        input.enginePresses == 0)
        input.PressEngine();
    const auto& t = vehicle->Object().transform;
    PilotVehicle view;
    view.position = Ground(t.Position());
    view.forward = Flat(t.Forward());
    view.speed = vehicle->SpeedKmh() / 3.6f;
    view.length = vehicle->handling.size.z;
    view.maxSteerDegrees = vehicle->SteerLock();
    const PilotObstacle obstacle = backingOut_ ? PilotObstacle{} : ObstacleAhead(view);
    held_ = obstacle.distance < 20 && view.speed < 0.5f;
    const PilotControls controls = backingOut_ ? BackAlong(line_, progress_, view)
                                               : DriveAlong(line_, progress_, view, true, obstacle);
    input.throttle = controls.throttle;
    input.brake = controls.brake;
    input.steer = controls.steer;
    input.handbrake = controls.handbrake;
    arrived_ = controls.arrived;
}

void Autopilot::OnFrame() {
    GameController* controller = GameController::Instance();
    UIController* hud = UIController::Instance();
    if (done_ || !controller || !hud)
        return;
    if (Shown(hud->buyGas)) {
        UseFuelPanel();
        return;
    }
    const GameState state = controller->State();
    if (state == GameState::Finished || state == GameState::Failed) {
        task_ = Task::None;
        if (!reported_) {
            reported_ = true;
            thinking_ = 0;
            Report(state == GameState::Finished ? AutopilotReport::Outcome::Finished
                                                : AutopilotReport::Outcome::Failed);
        } else {
            FollowUp();
        }
        return;
    }
    reported_ = false;
    if (WatchFuel())
        return;
    if (Shown(hud->playLevel)) {
        // The trip's preview: look at it a moment, then play.
        task_ = Task::None;
        if (Thought() && playTripButton)
            PressControl(GetWorld(), *playTripButton);
        return;
    }
    Plan();
    WatchProgress();
}

void Autopilot::Plan() {
    GameController& controller = *GameController::Instance();
    if (!PlayerVehicle::Current())
        return;
    if (controller.State() == GameState::Started) {
        const Level* level = controller.selectedLevel.Get();
        if (level && (task_ != Task::Route || plannedLevel_ != level))
            PlanRoute(*level);
        return;
    }
    // Starting: boarding in level mode, or free between infinite trips.
    if (controller.Mode() == GameMode::Levels) {
        task_ = Task::None;
        return;
    }
    const bool targetOffered = roamTarget_ && roamTarget_->Object().ActiveInHierarchy() &&
                               roamTarget_->startIcon &&
                               roamTarget_->startIcon->ActiveInHierarchy();
    if (task_ != Task::Roam || !targetOffered)
        PlanRoam();
}

void Autopilot::PlanRoute(const Level& level) {
    const VehicleController& vehicle = *PlayerVehicle::Current();
    std::vector<Vec2> points{Ground(vehicle.Object().transform.Position())};
    if (const WaypointsContainer* path = level.path.Get()) {
        for (const auto& waypoint : path->waypoints) {
            if (!waypoint || waypoint->type == Waypoint::WaypointType::Start ||
                waypoint->type == Waypoint::WaypointType::End)
                continue;
            points.push_back(Ground(waypoint->Object().transform.Position()));
        }
    }
    if (level.end)
        IntoBay(points, *level.end);
    task_ = Task::Route;
    plannedLevel_ = &level;
    roamTarget_ = nullptr;
    attempts_ = 1;
    UseLine(std::move(points));
}

void Autopilot::PlanRoam() {
    const GameController& controller = *GameController::Instance();
    const auto& t = PlayerVehicle::Current()->Object().transform;
    const Vec3 from = t.Position();
    const float yaw = t.Rotation().Yaw();
    // The nearest of the trips it has played least, so that a long run sees them all.
    std::vector<Vec2> best;
    const BusStop* target = nullptr;
    std::pair<int, float> fewestShortest{std::numeric_limits<int>::max(), 0.0f};
    for (const BusStopContainer& place : controller.stopContainers) {
        for (const auto& stop : place.stops) {
            if (!stop || !stop->Object().ActiveInHierarchy() || !stop->startIcon ||
                !stop->startIcon->ActiveInHierarchy() || !planDrive)
                continue;
            std::vector<Vec2> points = planDrive(from, yaw, *stop);
            if (points.size() < 2)
                continue;
            IntoBay(points, *stop);
            const auto played = tripsPlayed_.find(stop->Level());
            const std::pair<int, float> rank{played == tripsPlayed_.end() ? 0 : played->second,
                                             DrivingLine(points).Length()};
            if (rank < fewestShortest) {
                fewestShortest = rank;
                best = std::move(points);
                target = stop.Get();
            }
        }
    }
    if (!target) {
        task_ = Task::None;
        return;
    }
    best.insert(best.begin(), Ground(from));
    task_ = Task::Roam;
    roamTarget_ = target;
    plannedLevel_ = nullptr;
    attempts_ = 1;
    UseLine(std::move(best));
}

const BusStop* Autopilot::Target() const {
    if (task_ == Task::Route)
        return plannedLevel_ ? plannedLevel_->end.Get() : nullptr;
    return task_ == Task::Roam ? roamTarget_ : nullptr;
}

void Autopilot::UseLine(std::vector<Vec2> points) {
    line_ = DrivingLine(points);
    backingOut_ = false;
    progress_ = lastProgress_ = 0;
    arrived_ = false;
    arrivedTime_ = -1;
    progressTime_ = Time().time;
}

void Autopilot::BackOut() {
    const BusStop* stop = Target();
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (!stop || !vehicle)
        return;
    ++attempts_;
    const auto& bay = stop->Object().transform;
    const Vec2 centre = Ground(bay.Position());
    const Vec2 forward = Flat(bay.Forward());
    const Vec2 at = Ground(vehicle->Object().transform.Position());
    const float along = Dot(at - centre, forward);
    UseLine({at, centre + forward * (along - kBackOut)});
    backingOut_ = true;
}

void Autopilot::DriveInAgain() {
    const BusStop* stop = Target();
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (!stop || !vehicle)
        return;
    std::vector<Vec2> points{Ground(vehicle->Object().transform.Position())};
    if (task_ == Task::Route && plannedLevel_->path) {
        for (const auto& waypoint : plannedLevel_->path->waypoints) {
            if (waypoint && waypoint->type == Waypoint::WaypointType::Point &&
                waypoint->Object().ActiveInHierarchy() && !waypoint->IsPassed())
                points.push_back(Ground(waypoint->Object().transform.Position()));
        }
    }
    IntoBay(points, *stop);
    UseLine(std::move(points));
}

bool Autopilot::WatchFuel() {
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (!vehicle || !LowOnFuel(*vehicle)) {
        fuelDeclined_ = false;
        return false;
    }
    if (fuelDeclined_ || !openFuelButton || !vehicle->controlEnabled)
        return false;
    if (Thought())
        PressControl(GetWorld(), *openFuelButton);
    return true;
}

void Autopilot::UseFuelPanel() {
    if (!Thought())
        return;
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (vehicle && LowOnFuel(*vehicle)) {
        if ((paidFuelButton && PressControl(GetWorld(), *paidFuelButton)) ||
            (freeFuelButton && PressControl(GetWorld(), *freeFuelButton)))
            return;
        if (vehicle->fuelLevel <= 0) {
            Report(AutopilotReport::Outcome::Stuck,
                   "out of fuel with no refuel to buy or take free");
            return;
        }
        fuelDeclined_ = true;
    }
    if (closeFuelButton)
        PressControl(GetWorld(), *closeFuelButton);
}

void Autopilot::FollowUp() {
    // The last finish panel stays up until its coins have counted in, so that a run watched in
    // a window ends on the panel rather than on the next level's first frame.
    if (!Thought(wrappingUp_ ? lastPanelSeconds : thinkSeconds))
        return;
    const bool pressed =
        (nextLevelButton && PressControl(GetWorld(), *nextLevelButton)) ||
        (successInfiniteButton && PressControl(GetWorld(), *successInfiniteButton));
    if (!pressed)
        return;
    if (finishReport_ && report)
        report(*finishReport_);
    finishReport_.reset();
    // After the last one, going on is what keeps the progress for the next run: the stored
    // level advances with the next-level control.
    if (wrappingUp_) {
        done_ = true;
        GetWorld().App().Quit();
    }
}

void Autopilot::WatchProgress() {
    const VehicleController* vehicle = PlayerVehicle::Current();
    const float now = Time().time;
    const GameController& controller = *GameController::Instance();
    const bool roaming =
        controller.Mode() != GameMode::Levels && controller.State() == GameState::Starting;
    if (roaming && task_ == Task::None) {
        if (noOfferSince_ < 0)
            noOfferSince_ = now;
        if (now - noOfferSince_ > stuckSeconds)
            Report(AutopilotReport::Outcome::Stuck, "no stop offers a trip");
    } else {
        noOfferSince_ = -1;
    }
    if (task_ == Task::None || !vehicle || !vehicle->controlEnabled) {
        progressTime_ = now;
        arrivedTime_ = -1;
        return;
    }
    if (progress_ > lastProgress_ + 1.0f || held_) {
        lastProgress_ = progress_;
        progressTime_ = now;
    }
    if (arrived_) {
        if (arrivedTime_ < 0)
            arrivedTime_ = now;
        if (backingOut_) {
            DriveInAgain();
            return;
        }
        // The arrival countdown shows while the bus stands parked; a preview would have opened.
        const bool counting = task_ == Task::Route && Shown(UIController::Instance()->timerCount);
        if (!counting && now - arrivedTime_ > kSettle && attempts_ < kAttempts) {
            BackOut();
            return;
        }
        if (now - arrivedTime_ > kParkedPatience) {
            Report(AutopilotReport::Outcome::Stuck,
                   task_ == Task::Route
                       ? "parked in the end stop's bay, but its countdown did not start"
                       : "parked at the offered stop, but no trip preview opened");
        }
        return;
    }
    arrivedTime_ = -1;
    if (now - progressTime_ > stuckSeconds) {
        std::ostringstream where;
        where << "no headway for " << stuckSeconds << " s, " << std::lround(progress_) << " of "
              << std::lround(line_.Length()) << " m along the way to "
              << (task_ == Task::Route ? "the end stop" : "the offered stop");
        Report(AutopilotReport::Outcome::Stuck, where.str());
    }
}

// The line ahead of the bus's front, far enough to stop from cruising speed with room to spare.
PilotObstacle Autopilot::ObstacleAhead(const PilotVehicle& view) const {
    if (!obstacleAhead || line_.Empty())
        return {};
    constexpr float kLookAhead = 60.0f;
    constexpr float kStep = 2.0f;
    std::vector<Vec2> ahead;
    const float front = progress_ + view.length * 0.5f;
    for (float d = 0; d <= kLookAhead && front + d <= line_.Length(); d += kStep)
        ahead.push_back(line_.PointAt(front + d));
    return ahead.empty() ? PilotObstacle{} : obstacleAhead(ahead);
}

void Autopilot::Report(AutopilotReport::Outcome outcome, std::string where) {
    const GameController& controller = *GameController::Instance();
    const UIController& hud = *UIController::Instance();
    AutopilotReport r;
    r.outcome = outcome;
    const Level* level = controller.selectedLevel.Get();
    // Between infinite trips the selected level is the last one played, not one being played.
    const bool roaming =
        controller.Mode() != GameMode::Levels && controller.State() == GameState::Starting;
    r.level = level && level->type == Level::LevelType::Default && !roaming
                  ? controller.ActiveLevelNum() + 1
                  : 0;
    if (outcome == AutopilotReport::Outcome::Finished) {
        r.stars = Shown(hud.finishSuccess3Star)   ? 3
                  : Shown(hud.finishSuccess2Star) ? 2
                  : Shown(hud.finishSuccess1Star) ? 1
                                                  : 0;
        r.coinsPaid = level ? level->coins : 0;
    }
    if (const auto* wallet = Zelqor::Economy::CoinController::Instance())
        r.balance = wallet->Coins();
    r.timeLeft = controller.minutes * 60 + controller.seconds;
    if (collisions) {
        r.collisions = collisions() - collisionsBefore_;
        collisionsBefore_ = collisions();
    }
    if (!where.empty())
        r.where = where + " " + Position();
    if (level && level->type == Level::LevelType::Inifinte && !roaming)
        ++tripsPlayed_[level];
    r.played = ++played_;
    r.last = outcome != AutopilotReport::Outcome::Finished || played_ >= trips;
    task_ = Task::None;
    // A finished last one still takes the finish panel's follow-up control before the end.
    wrappingUp_ = r.last && outcome == AutopilotReport::Outcome::Finished;
    done_ = r.last && !wrappingUp_;
    if (outcome == AutopilotReport::Outcome::Finished) {
        finishReport_ = r;
        return;
    }
    if (report)
        report(r);
    if (done_)
        GetWorld().App().Quit();
}

bool Autopilot::Thought() {
    return Thought(thinkSeconds);
}

bool Autopilot::Thought(float seconds) {
    thinking_ += Time().unscaledDeltaTime;
    if (thinking_ < seconds)
        return false;
    thinking_ = 0;
    return true;
}

std::string Autopilot::Position() const {
    std::ostringstream at;
    if (const VehicleController* vehicle = PlayerVehicle::Current()) {
        const Vec3 p = vehicle->Object().transform.Position();
        at << "at (" << std::lround(p.x) << ", " << std::lround(p.z) << ")";
    }
    return at.str();
}

}  // namespace Zelqor::Autopilot
