// The small driving scene of the level tests with what a player presses (player_controls.h) and
// an autopilot that plays it all: its controls wired as the driving scene wires them, and a way
// between stops that crosses the open ground (the scene has no roads).
#pragma once

#include <string>
#include <vector>

#include "autopilot/autopilot.h"
#include "autopilot/open_ground_planner.h"
#include "tests/autopilot/player_controls.h"
#include "tests/game/level_fixture.h"

namespace AutopilotTest {

using Engine::SceneObject;
using LevelTest::BusStop;
using LevelTest::Level;
using LevelTest::LevelScene;
using Zelqor::Autopilot::Autopilot;
using Zelqor::Autopilot::AutopilotReport;

// Half as wide again as the bus's tightest turn.
inline constexpr float kTurnRadius = 16.0f;

class AutopilotScene : public LevelScene {
  public:
    PlayerControls controls;
    Autopilot* pilot = nullptr;
    // Every report, and the name of the level or trip it was about.
    std::vector<AutopilotReport> reports;
    std::vector<std::string> played;

    AutopilotScene() {
        world.Build([&] {
            controls.Add(world, hud, *controller);
            pilot = &world.CreateObject("Autopilot").AddComponent<Autopilot>();
            pilot->nextLevelButton = controls.nextLevel;
            pilot->successInfiniteButton = controls.infinite;
            pilot->playTripButton = controls.play;
            pilot->openFuelButton = controls.openFuel;
            pilot->paidFuelButton = controls.fuelPanel->fuelButton;
            pilot->freeFuelButton = controls.fuelPanel->freeFuelButton;
            pilot->closeFuelButton = controls.closeFuel;
            pilot->planDrive = Zelqor::Autopilot::OpenGroundPlanner(kTurnRadius);
            pilot->report = [this](const AutopilotReport& report) {
                reports.push_back(report);
                const Level* level = controller->selectedLevel.Get();
                played.push_back(level ? level->Object().Name() : "");
            };
        });
    }

    // Steps until the autopilot has stopped; false when maxSeconds of game time pass first.
    bool PlayUntilDone(float maxSeconds) {
        return StepUntil([&] { return pilot->Done(); }, maxSeconds);
    }
    // One line per report, for failure messages.
    std::string Lines() const {
        std::string text;
        for (size_t i = 0; i < reports.size(); ++i) {
            const AutopilotReport& r = reports[i];
            static const char* const kOutcomes[] = {"finished", "failed", "stuck"};
            text += played[i] + ": " + kOutcomes[static_cast<int>(r.outcome)] + ", " +
                    std::to_string(r.stars) + " stars, " + std::to_string(r.timeLeft) + " s left " +
                    r.where + "\n";
        }
        return text;
    }
    // Where the bus is, for failure messages.
    std::string Where() const {
        const Engine::Vec3 at = VehiclePosition();
        return "the bus at (" + std::to_string(at.x) + ", " + std::to_string(at.z) + "), state " +
               std::to_string(static_cast<int>(controller->State()));
    }
};

}  // namespace AutopilotTest
