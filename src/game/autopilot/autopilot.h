// The autopilot: plays the driving scene the way a player does. It drives the player's vehicle
// only through its input axes (throttle, brake, steering, handbrake, the engine button) and goes
// on through the game only by pressing the buttons a player presses. It never moves the vehicle
// or calls the game flow itself.
//
// Attaching it. Put one on any object of the driving scene, inside the scene's world.Build, and
// hand it the controls that it cannot find on its own:
//
//   auto& pilot = world.CreateObject("Autopilot").AddComponent<Zelqor::Game::Autopilot>();
//   pilot.playTripButton = hud.playTrip;           // the trip preview's play control
//   pilot.closeFuelButton = hud.closeFuel;         // the fuel-and-repair panel's close control
//   pilot.wayFinder = Zelqor::Scenes::TownWays(roads);  // along the streets (town_ways.h)
//   pilot.tripsToPlay = levels;                    // then it stops; 0 plays on
//   pilot.onReport = [](const Zelqor::Game::AutopilotReport& report) {
//       std::puts(Zelqor::Game::ReportLine(report).c_str());
//   };
//
// and step the world until Done() (or a time limit of the caller's choosing). Without a way
// finder it drives over open ground (OpenGroundWay), which suits test scenes without buildings.
// The finish panels' buttons are found through their FinishLevel behaviours, the fuel buttons
// through the BuyGasUI behaviour.
//
// What it does, by the game's state (read from the game controller every frame):
//   Starting, level mode    waits for the boarding countdown.
//   Starting, infinite      drives to the nearest offered start stop (one whose start icon shows)
//                           and parks in its bay; when the trip preview (the HUD's play-level
//                           panel) opens, looks at it for readingSeconds and presses play.
//   Started                 once the vehicle can be driven: follows the level's route points in
//                           order at a safe speed, slowing for turns, and parks in the end stop's
//                           bay so that all six parking volumes are touched; then holds still
//                           through the arrival countdown (see stop_run.h for its recoveries).
//   Finished or Failed      reports the level or trip (onReport, Reports()); after a finish looks
//                           at the result panel for readingSeconds and presses its next-level
//                           button, or its infinite-mode button when that is what it offers.
// It stops, holding the vehicle, after tripsToPlay reports, after a failed level or trip, and
// when it is stuck: no headway for stuckSeconds, or a wait (boarding, a panel, an offer) that
// lasts longer than that. A stuck report says where the vehicle is and what it was doing.
// An empty tank is refilled through the fuel-and-repair panel's buttons, as a player would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/autopilot/autopilot_report.h"
#include "game/autopilot/course.h"
#include "game/autopilot/stop_run.h"
#include "game/autopilot/way_finder.h"
#include "game/game_types.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace Zelqor::Game {

class Level;

// Presses a button as a player's click does: only an active, enabled and interactable button
// reacts. True when it did.
bool Press(Engine::UI::Button& button);

class Autopilot : public Engine::ComponentOf<Autopilot> {
  public:
    // --- Set by whoever attaches it -------------------------------------------------------
    // The trip preview's play control.
    Engine::Ref<Engine::UI::Button> playTripButton;
    // Closes the fuel-and-repair panel once the tank is full again.
    Engine::Ref<Engine::UI::Button> closeFuelButton;
    // Levels and trips to play before stopping; 0 plays on.
    int tripsToPlay = 0;
    // The way between two places; empty: over open ground.
    WayFinder wayFinder;
    DrivingStyle style;
    float stuckSeconds = 30.0f;
    // Real seconds a panel is looked at before its button is pressed.
    float readingSeconds = 0.5f;
    // Once per level or trip played, and once when stuck.
    std::function<void(const AutopilotReport&)> onReport;

    const std::vector<AutopilotReport>& Reports() const { return reports_; }
    // It has stopped: the last report is made.
    bool Done() const { return done_; }
    // What it is doing now, for logs.
    std::string Activity() const;

    void OnPhysicsStep() override;
    void OnFrame() override;
    void RemapReferences(const Engine::CloneMap& map) override;

  private:
    using GameState = Controllers::GameState;

    void StateChanged(GameState state);
    // The level or trip being driven: a run to its end stop over its route.
    void DriveLevel(Level& level);
    // Infinite mode between trips: to the nearest offered start stop, or play the previewed trip.
    void Roam();
    void GoOnFromResult();
    void Report(AutopilotReport::Outcome outcome, const std::string& where = {});
    void Wait(const std::string& what);
    void StartEngineIfOff();
    void Refuel();
    std::string Here() const;

    std::optional<StopRun> run_;
    Engine::Ref<Level> runLevel_;
    bool stuck_ = false;
    bool done_ = false;
    bool reported_ = true;
    std::vector<AutopilotReport> reports_;

    std::optional<GameState> lastState_;
    // Real seconds looking at the current panel, and waiting for waitingFor_.
    float looking_ = 0;
    bool pressed_ = false;
    std::string waitingFor_;
    float waiting_ = 0;
    float lastEnginePress_ = -100;

    // The level or trip of the attempt under way, and the balance before its finish.
    int level_ = 0;
    std::string trip_;
    int balanceBefore_ = 0;
};

}  // namespace Zelqor::Game
