// The autopilot of the driving scene: it plays levels and infinite trips as a player would,
// through the vehicle's driving input and the scene's controls, and reports each one.
//
// It never moves the vehicle itself: every physics step it fills the player vehicle's input
// axes (throttle, brake, steering, handbrake) from the driving line it follows (pilot_driver.h).
// What it follows:
//   a level or trip being played (state Started): the selected level's route, waypoint by
//   waypoint in the route's order, then the end stop's bay, where it stops centred and waits
//   for the arrival countdown;
//   between infinite trips (infinite mode, state Starting): the way along the roads to the
//   nearest stop offering a trip (its start icon shows) among the trips it has played least,
//   into that stop's bay; there it waits for the trip's preview and presses its play control.
// The controls it presses, each a moment after its panel opens: the finish panel's next-level
// button, or its infinite-mode button when that is offered; the preview's play control; on the
// fuel-and-repair panel the paid refuel, or the free one when the paid one cannot be used, and
// then its close control. It opens that panel itself (the HUD's fuel-and-repair control) when
// the tank is down to a quarter, so that it never runs dry between trips, where the HUD does
// not open the panel on its own.
//
// On the way it keeps to the traffic's rules through obstacleAhead: it slows for and stops
// behind whatever that names (cars, red lights, junctions to give way at, people on zebras),
// and a wait there does not count as being stuck.
//
// Each level or trip ends with a report (its number or "trip", outcome, stars, coins paid,
// balance, time left, times it touched a car); a finished one is handed on once the finish panel's
// follow-up control is pressed, when the game has stored where it goes on, so a run ended right
// after a report loses nothing it told. It stops after `trips` reports, after a failed level, or
// when it gets stuck: no progress along its line for stuckSeconds of game time, or parked without
// the stop reacting. Stopped in a bay where the stop does not react (no arrival countdown, no
// preview: the bus stands askew or off the mark), it first backs straight out along the bay and
// drives in again, over any route point still missing, a few times. The last report says so, and
// the application is asked to quit; after a finished last one the autopilot first shows the finish
// panel for lastPanelSeconds and then presses its follow-up control, as a player going on
// would, so that the stored progress points at the next level.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "autopilot/autopilot_report.h"
#include "autopilot/driving_line.h"
#include "autopilot/pilot_driver.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace Zelqor::Routes {
class BusStop;
}
namespace Zelqor::Game {
class Level;
}

namespace Zelqor::Autopilot {

using Game::Level;
using Routes::BusStop;

class Autopilot : public Engine::ComponentOf<Autopilot> {
  public:
    // The way along the roads from a place and heading to a stop's bay centre, as points on
    // the ground; empty when there is none.
    using Planner =
        std::function<std::vector<Engine::Vec2>(Engine::Vec3 from, float yaw, const BusStop& to)>;

    // --- Set in the scene -----------------------------------------------------------------
    int trips = 1;
    Planner planDrive;
    std::function<void(const AutopilotReport&)> report;
    Engine::Ref<Engine::UI::Button> nextLevelButton;
    Engine::Ref<Engine::UI::Button> successInfiniteButton;
    Engine::Ref<Engine::UI::Button> playTripButton;
    Engine::Ref<Engine::UI::Button> openFuelButton;
    Engine::Ref<Engine::UI::Button> paidFuelButton;
    Engine::Ref<Engine::UI::Button> freeFuelButton;
    Engine::Ref<Engine::UI::Button> closeFuelButton;
    // What lies ahead on the way that the bus must stop behind, given points of the line ahead
    // of its front in order; none: nothing ever does.
    std::function<PilotObstacle(const std::vector<Engine::Vec2>& ahead)> obstacleAhead;
    // How many times the bus has touched a car so far; none: no traffic to touch.
    std::function<int()> collisions;
    float stuckSeconds = 40;
    // Real seconds between a panel opening and the autopilot pressing its control.
    float thinkSeconds = 0.6f;
    // Real seconds the last finish panel is shown before its follow-up control is pressed and
    // the run ends: long enough for its coins to count into the wallet.
    float lastPanelSeconds = 3.5f;

    bool Done() const { return done_; }
    int Played() const { return played_; }

    void OnPhysicsStep() override;
    void OnFrame() override;

  private:
    enum class Task { None, Route, Roam };

    void Plan();
    void PlanRoute(const Level& level);
    void PlanRoam();
    // The stop the line leads to.
    const BusStop* Target() const;
    // Out of the bay backwards, and in again.
    void BackOut();
    void DriveInAgain();
    void UseLine(std::vector<Engine::Vec2> points);
    void UseFuelPanel();
    // Opens the fuel-and-repair panel when the tank runs low; true when it is seeing to that.
    bool WatchFuel();
    void FollowUp();
    void WatchProgress();
    void Report(AutopilotReport::Outcome outcome, std::string where = {});
    // Counts real time towards thinkSeconds (or the seconds given); true once it has passed.
    bool Thought();
    bool Thought(float seconds);
    std::string Position() const;
    PilotObstacle ObstacleAhead(const PilotVehicle& view) const;

    Task task_ = Task::None;
    DrivingLine line_;
    float progress_ = 0;
    bool arrived_ = false;
    bool backingOut_ = false;
    int attempts_ = 0;
    const Level* plannedLevel_ = nullptr;
    const BusStop* roamTarget_ = nullptr;
    float lastProgress_ = 0;
    float progressTime_ = 0;
    float arrivedTime_ = -1;
    float noOfferSince_ = -1;
    float thinking_ = 0;
    bool reported_ = false;
    bool done_ = false;
    bool wrappingUp_ = false;
    // A finish's report, held until its follow-up control is pressed.
    std::optional<AutopilotReport> finishReport_;
    // The panel was closed with the tank still low (nothing to buy): not opened again for it.
    bool fuelDeclined_ = false;
    int played_ = 0;
    std::map<const Level*, int> tripsPlayed_;
    // The collision count when the level or trip being played began.
    int collisionsBefore_ = 0;
    // Standing behind an obstacle (a red light, a queue): waiting, not stuck.
    bool held_ = false;
};

}  // namespace Zelqor::Autopilot
