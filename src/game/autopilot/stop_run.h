// One drive of the autopilot: over the route points not yet passed, in route order, into a
// stop's bay, and parked there so that all six parking volumes are touched.
//
// The line is planned from the vehicle's rear axle: a way (from the way finder) to every point
// in turn, then a way to the start of a straight stretch on the bay's centre line, and that
// stretch into the bay at the approach speed. Points that lie on that stretch are left to it:
// the bus drives through their volumes anyway.
//
// What it does when things do not go to plan:
//   stopped in the bay but not parked     backs straight out along the bay's line and drives in
//                                         again;
//   parked with route points missing      drives round to the points and back into the bay;
//   moved by something else (a teleport)  plans again from where the vehicle now is;
//   no headway for a few seconds          backs a few metres and plans again;
//   no headway towards the goal for stuckSeconds, too many backings without arriving, or too
//   many tries at the bay                 reports itself stuck, with where and why, and holds
//                                         the vehicle.
#pragma once

#include <optional>
#include <string>

#include "game/autopilot/bay.h"
#include "game/autopilot/course_driver.h"
#include "game/autopilot/way_finder.h"
#include "platform/core/ref.h"

namespace Engine::Vehicle {
class VehicleController;
}

namespace Zelqor::Game {

class BusStop;
class Waypoint;
class WaypointsContainer;

class StopRun {
  public:
    enum class Status { Driving, Parked, Stuck };

    // route may be none: straight to the bay.
    StopRun(BusStop& stop, WaypointsContainer* route, WayFinder way, const DrivingStyle& style,
            float stuckSeconds);

    // One physics step at game time now: fills the vehicle's input axes.
    Status Step(Engine::Vehicle::VehicleController& vehicle, float now,
                Engine::Vehicle::DrivingInput& input);

    BusStop* Stop() const { return stop_.Get(); }
    Status LastStatus() const { return status_; }
    // Where the vehicle is and what the run is at, for a report.
    std::string Where() const;
    // How many route points are still to pass.
    int PointsLeft() const;

    // Backings of a few metres allowed between two arrivals, and tries at the bay, before the
    // run gives up.
    static constexpr int kMaxRecoveries = 4;
    static constexpr int kMaxAttempts = 6;
    // Seconds without headway of the manoeuvre under way before backing up.
    static constexpr float kRecoverAfter = 6.0f;

  private:
    enum class Manoeuvre { ToBay, BackOut, Recover };

    // Plans the drive to the bay from state. A deliberate new try counts as an attempt.
    void Plan(const VehicleState& state, float now, bool newAttempt);
    void Reverse(const VehicleState& state, float now, Manoeuvre manoeuvre, float distance,
                 bool alongBay);
    // Adds the way from from to to, leaving out the way's first and last few metres so that
    // it blends into what comes before and after.
    void AddWay(std::vector<CoursePoint>& line, const GroundPose& from, const GroundPose& to) const;
    // From the last point of line into the bay: through the start of the approach stretch,
    // or straight onto the bay's line when from already lies on that stretch.
    void JoinBay(std::vector<CoursePoint>& line, const GroundPose& from) const;
    bool OnApproach(const GroundPose& pose) const;
    bool Parked() const;
    void GiveUp(std::string reason);
    void Hold(Engine::Vehicle::DrivingInput& input) const;
    void WatchHeadway(float now);

    Engine::Ref<BusStop> stop_;
    Engine::Ref<WaypointsContainer> route_;
    WayFinder way_;
    WayFinder openGround_;
    DrivingStyle style_;
    float stuckSeconds_;

    VehicleGeometry geometry_;
    Bay bay_;
    // Where the rear axle stands when the vehicle is in the bay, and where the straight
    // approach begins.
    Engine::Vec2 end_;
    Engine::Vec2 approachStart_;

    std::optional<CourseDriver> driver_;
    Manoeuvre manoeuvre_ = Manoeuvre::ToBay;
    Status status_ = Status::Driving;
    std::string stuckReason_;
    int attempts_ = 0;
    int recoveries_ = 0;
    // Headway of the manoeuvre under way, and towards the goal.
    float manoeuvreBest_ = 0;
    float manoeuvreProgressAt_ = 0;
    float goalBest_ = 0;
    float goalProgressAt_ = 0;
    // Since when the vehicle stands at the end of a manoeuvre or parked.
    float standingSince_ = -1;
    bool havePosition_ = false;
    Engine::Vec2 lastPosition_;
    Engine::Vec2 position_;
    Engine::Vec2 heading_{0, 1};
};

}  // namespace Zelqor::Game
