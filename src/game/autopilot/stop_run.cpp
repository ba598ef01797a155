/*
 * Keeps at most one CourseDriver at work and decides in each physics step whether to keep it,
 * replace it or hold the vehicle still. Step refreshes the pose, plans a line when there is no
 * driver, lets the driver fill the input, then judges arrival and headway. Plan makes a forward
 * course into the bay and Reverse a backward one; both replace the driver and restart the
 * manoeuvre's clock. Attempts, recoveries and two headway clocks carry over from one course to the
 * next and bound how long the run goes on before GiveUp.
 */
#include "game/autopilot/stop_run.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/scene_object.h"
#include "platform/vehicle/vehicle_controller.h"
#include "routes/bus_stop.h"
#include "routes/waypoint.h"
#include "routes/waypoints_container.h"

namespace Zelqor::Game {

using Engine::Vec2;
using Engine::Vehicle::DrivingInput;

namespace {

// Each way is joined to what comes before and after over this many metres.
constexpr float kBlend = 6.0f;
// A vehicle that moves further than this in one step was put somewhere.
constexpr float kTeleport = 4.0f;
// Headway counts in steps of this many metres.
constexpr float kHeadway = 0.5f;
// A route point this close to the bay's line, on the stretch into the bay, is driven through
// by the bus on that stretch: its body is wider than the gap.
constexpr float kOnStretchSideways = 2.5f;
// Used at both ends of the stretch: before its start, and past the bay's zero mark, which the body
// still reaches although the rear axle stops short of it.
constexpr float kOnStretchMargin = 4.0f;
// Less than the default approach length of 25 m, so the bus ends on the approach stretch and
// JoinBay can lead it straight in again.
constexpr float kBackOutDistance = 20.0f;
// Stopped further than this from the bay, the vehicle is not at it.
constexpr float kBayReach = 5.0f;
constexpr float kRecoverDistance = 7.0f;
// Seconds standing at the end of the way into the bay before it counts as missed, and parked
// with route points missing before going back for them.
constexpr float kSettle = 0.5f;
constexpr float kMissingPointsWait = 1.0f;

// Leaves out points that are removed, inactive, already passed or of another type; the rest keep
// the route's order. No route gives an empty list.
std::vector<Vec2> PointsToPass(const WaypointsContainer* route) {
    std::vector<Vec2> points;
    if (!route)
        return points;
    for (const auto& waypoint : route->waypoints) {
        if (waypoint && waypoint->type == Waypoint::WaypointType::Point &&
            waypoint->Object().ActiveInHierarchy() && !waypoint->IsPassed())
            points.push_back(Ground(waypoint->Object().transform.Position()));
    }
    return points;
}

// Degrees from 0 to 180, whichever side b lies on; the vectors need not have length 1. North (0,
// 1) and east (1, 0) give a cross product of -1 and a dot product of 0, so 90.
float AngleBetween(Vec2 a, Vec2 b) {
    return std::fabs(std::atan2(a.x * b.y - a.y * b.x, Dot(a, b))) * Engine::kRadToDeg;
}

}  // namespace

StopRun::StopRun(BusStop& stop, WaypointsContainer* route, WayFinder way, const DrivingStyle& style,
                 float stuckSeconds)
    : stop_(stop),
      route_(route),
      way_(std::move(way)),
      style_(style),
      stuckSeconds_(stuckSeconds) {}

StopRun::Status StopRun::Step(Engine::Vehicle::VehicleController& vehicle, float now,
                              DrivingInput& input) {
    if (!havePosition_)
        geometry_ = VehicleGeometry::Of(vehicle);
    // Made here and not in the constructor because it needs the measured turn radius. The factor
    // leaves steering in reserve: the default geometry turns in about 11.7 m, so ways are drawn
    // with about 16.3 m.
    if (!openGround_)
        openGround_ = OpenGroundWay(geometry_.TurnRadius() * 1.4f);
    const VehicleState state = VehicleState::Of(vehicle, geometry_);
    position_ = Ground(vehicle.Object().transform.Position());
    heading_ = state.forward;
    // Comes after the pose is refreshed, so that Where() stays current while the vehicle is held.
    if (status_ == Status::Stuck || !stop_) {
        Hold(input);
        return status_;
    }
    // Must compare before lastPosition_ is overwritten. Dropping the driver makes the code below
    // plan from the new place, without using up an attempt.
    if (havePosition_ && (position_ - lastPosition_).Length() > kTeleport)
        driver_.reset();
    lastPosition_ = position_;
    havePosition_ = true;
    if (!driver_)
        Plan(state, now, attempts_ == 0);
    if (!driver_) {
        Hold(input);
        return status_;
    }

    // Parked: hold still while the stop counts down, or go back for missed route points.
    const bool nearEnd = driver_->Arrived() || driver_->GetCourse().Remaining() < 3.0f;
    // Remaining() dates from the last driven step, as nothing tracks the course while holding. A
    // new plan has its whole length ahead, so nearEnd turns false and the vehicle can leave while
    // the stop still reads as parked.
    if (manoeuvre_ == Manoeuvre::ToBay && nearEnd && Parked()) {
        Hold(input);
        status_ = Status::Parked;
        if (standingSince_ < 0)
            standingSince_ = now;
        // Standing here is intended, so it must not count as lack of headway.
        manoeuvreProgressAt_ = goalProgressAt_ = now;
        if (PointsLeft() > 0 && now - standingSince_ > kMissingPointsWait)
            Plan(state, now, true);
        return status_;
    }
    status_ = Status::Driving;

    // Must run before WatchHeadway: Drive moves the tracked point that Remaining() is measured
    // from.
    const bool arrived = driver_->Drive(state, input);
    WatchHeadway(now);
    if (arrived) {
        if (standingSince_ < 0)
            standingSince_ = now;
        manoeuvreProgressAt_ = goalProgressAt_ = now;
        if (manoeuvre_ != Manoeuvre::ToBay) {
            // Not a new attempt: Reverse has already counted a BackOut, and a Recover is limited
            // by recoveries_.
            Plan(state, now, false);
        } else if ((state.rearAxle - end_).Length() > kBayReach) {
            // Stopped short of the bay (the line was left behind): try again from here.
            Plan(state, now, true);
        } else if (now - standingSince_ > kSettle) {
            recoveries_ = 0;
            Reverse(state, now, Manoeuvre::BackOut, kBackOutDistance, true);
        }
        return status_;
    }
    standingSince_ = -1;

    if (now - manoeuvreProgressAt_ > kRecoverAfter) {
        if (++recoveries_ > kMaxRecoveries) {
            GiveUp("no headway after " + std::to_string(kMaxRecoveries) + " backings");
        } else if (manoeuvre_ == Manoeuvre::ToBay) {
            Reverse(state, now, Manoeuvre::Recover, kRecoverDistance, false);
        } else {
            // Backing is blocked too: try forwards again.
            Plan(state, now, false);
        }
    }
    if (status_ != Status::Stuck && now - goalProgressAt_ > stuckSeconds_) {
        char text[64];
        std::snprintf(text, sizeof text, "no headway for %.0f s", stuckSeconds_);
        GiveUp(text);
    }
    // Drive filled the input before the run gave up in this step, so its pedals are overwritten.
    if (status_ == Status::Stuck)
        Hold(input);
    return status_;
}

void StopRun::Plan(const VehicleState& state, float now, bool newAttempt) {
    if (newAttempt) {
        // Shares its count with BackOut in Reverse: six tries are allowed and the seventh gives
        // up.
        if (++attempts_ > kMaxAttempts) {
            GiveUp("not parked after " + std::to_string(kMaxAttempts) + " tries");
            return;
        }
        // With no best yet, the first distance measured counts as headway. A plan that is no new
        // attempt keeps the old best, so metres driven again do not count in WatchHeadway.
        goalBest_ = std::numeric_limits<float>::max();
        goalProgressAt_ = now;
    }
    bay_ = Bay::Of(*stop_);
    // The course guides the rear axle, but the parking point belongs on the mark. With the default
    // geometry the axle ends at -3 m along the bay's line, and the approach starts at -28 m.
    end_ = bay_.OnLine(geometry_.rearAxle - geometry_.parkingPoint);
    approachStart_ = end_ - bay_.forward * style_.approachLength;

    // On the first try the stretch into the bay passes the points that lie on it; later tries
    // drive over every point that is still missing.
    std::vector<Vec2> targets;
    for (Vec2 point : PointsToPass(route_.Get())) {
        const float along = bay_.Along(point);
        const bool onStretch = along >= bay_.Along(approachStart_) - kOnStretchMargin &&
                               along <= kOnStretchMargin &&
                               std::fabs(bay_.Sideways(point)) <= kOnStretchSideways;
        if (attempts_ <= 1 && onStretch)
            continue;
        targets.push_back(point);
    }

    std::vector<CoursePoint> line{{state.rearAxle}};
    GroundPose from{{state.rearAxle.x, 0, state.rearAxle.y}, HeadingDegrees(state.forward)};
    for (size_t i = 0; i < targets.size(); ++i) {
        const Vec2 before = i == 0 ? state.rearAxle : targets[i - 1];
        const Vec2 after = i + 1 < targets.size() ? targets[i + 1] : approachStart_;
        // Passes a point facing from the one before to the one after, which spreads the turn over
        // both sides. From (0, 0) through (10, 0) to (10, 10) the heading there is 45 degrees.
        const GroundPose to{{targets[i].x, 0, targets[i].y}, HeadingDegrees(after - before)};
        AddWay(line, from, to);
        from = to;
    }
    JoinBay(line, from);

    driver_.emplace(Course(line, style_.cruiseSpeed, style_.turnAcceleration, style_.braking),
                    CourseDriver::Gear::Forward, geometry_);
    manoeuvre_ = Manoeuvre::ToBay;
    manoeuvreBest_ = driver_->GetCourse().Length();
    manoeuvreProgressAt_ = now;
    standingSince_ = -1;
}

void StopRun::Reverse(const VehicleState& state, float now, Manoeuvre manoeuvre, float distance,
                      bool alongBay) {
    if (manoeuvre == Manoeuvre::BackOut && ++attempts_ > kMaxAttempts) {
        GiveUp("not parked after " + std::to_string(kMaxAttempts) + " tries");
        return;
    }
    std::vector<CoursePoint> line{{state.rearAxle, style_.reverseSpeed}};
    if (alongBay) {
        // Straight back along the bay's line, onto it within the first few metres.
        const float along = bay_.Along(state.rearAxle);
        // From -3 m along the line, a BackOut of 20 m aims at -8 m, then -23 m.
        line.push_back({bay_.OnLine(along - 5.0f), style_.reverseSpeed});
        line.push_back({bay_.OnLine(along - distance), style_.reverseSpeed});
    } else {
        line.push_back({state.rearAxle - state.forward * distance, style_.reverseSpeed});
    }
    driver_.emplace(Course(line, style_.reverseSpeed, style_.turnAcceleration, style_.braking),
                    CourseDriver::Gear::Reverse, geometry_);
    manoeuvre_ = manoeuvre;
    manoeuvreBest_ = driver_->GetCourse().Length();
    manoeuvreProgressAt_ = now;
    standingSince_ = -1;
}

// line must already hold a point. Of a straight 20 m way with a point every metre, those from 6 to
// 14 m are kept, then the finish.
void StopRun::AddWay(std::vector<CoursePoint>& line, const GroundPose& from,
                     const GroundPose& to) const {
    std::vector<Engine::Vec3> way = way_ ? way_(from, to) : std::vector<Engine::Vec3>{};
    if (way.empty())
        way = openGround_(from, to);
    const Vec2 start = Ground(from.position), finish = Ground(to.position);
    for (const Engine::Vec3& point : way) {
        const Vec2 at = Ground(point);
        if ((at - start).Length() < kBlend || (at - finish).Length() < kBlend)
            continue;
        if ((at - line.back().at).Length() < kHeadway)
            continue;
        line.push_back({at});
    }
    if ((finish - line.back().at).Length() > 0.05f)
        line.push_back({finish});
}

bool StopRun::OnApproach(const GroundPose& pose) const {
    const Vec2 at = Ground(pose.position);
    const float along = bay_.Along(at);
    // Stops 8 m before the end so that the joining point JoinBay puts 4 m ahead still lies before
    // end_.
    return along >= bay_.Along(approachStart_) - 2.0f && along <= bay_.Along(end_) - 8.0f &&
           std::fabs(bay_.Sideways(at)) < 3.0f &&
           AngleBetween(HeadingDirection(pose.yaw), bay_.forward) < 30.0f;
}

void StopRun::JoinBay(std::vector<CoursePoint>& line, const GroundPose& from) const {
    if (OnApproach(from)) {
        // A cap holds from its point to the next, so it goes on the point already there to slow
        // the first piece too.
        line.back().maxSpeed = style_.approachSpeed;
        line.push_back(
            {bay_.OnLine(bay_.Along(Ground(from.position)) + 4.0f), style_.approachSpeed});
    } else {
        AddWay(line, from, {{approachStart_.x, 0, approachStart_.y}, bay_.Yaw()});
        line.back().maxSpeed = style_.approachSpeed;
    }
    line.push_back({end_, style_.approachSpeed});
}

bool StopRun::Parked() const {
    // The flags are read without naming a stop, so this stop must also be the one triggered.
    return BusStop::AllFlagsSet() && stop_ && stop_->IsTriggered();
}

int StopRun::PointsLeft() const {
    return static_cast<int>(PointsToPass(route_.Get()).size());
}

// Final: Step only holds once the status is Stuck. The driver is gone afterwards, so callers must
// not use it again.
void StopRun::GiveUp(std::string reason) {
    status_ = Status::Stuck;
    stuckReason_ = std::move(reason);
    driver_.reset();
}

void StopRun::Hold(DrivingInput& input) const {
    input.throttle = 0;
    // A brake held at a standstill would select reverse, so only the handbrake holds.
    input.brake = 0;
    input.steer = 0;
    input.handbrake = 1;
}

void StopRun::WatchHeadway(float now) {
    const float remaining = driver_->GetCourse().Remaining();
    // Slow creeping adds up, since the best stays until beaten by half a metre: from 20 m, 19.6
    // changes nothing and 19.4 renews the clock.
    if (remaining < manoeuvreBest_ - kHeadway) {
        manoeuvreBest_ = remaining;
        manoeuvreProgressAt_ = now;
    }
    if (manoeuvre_ == Manoeuvre::ToBay && remaining < goalBest_ - kHeadway) {
        goalBest_ = remaining;
        goalProgressAt_ = now;
    }
}

std::string StopRun::Where() const {
    const char* doing = "driving to";
    if (status_ == Status::Parked)
        doing = "parked at";
    else if (manoeuvre_ == Manoeuvre::BackOut)
        doing = "backing out of";
    else if (manoeuvre_ == Manoeuvre::Recover)
        doing = "backing up on the way to";
    char text[256];
    // A long stop name is cut to fit; the stuck reason is appended afterwards and stays whole.
    std::snprintf(text, sizeof text, "at (%.1f, %.1f) heading %.0f, %s %s, %d route points to pass",
                  position_.x, position_.y, HeadingDegrees(heading_), doing,
                  stop_ ? stop_->Object().Name().c_str() : "a removed stop", PointsLeft());
    std::string where = text;
    if (status_ == Status::Stuck)
        where += ": " + stuckReason_;
    return where;
}

}  // namespace Zelqor::Game
