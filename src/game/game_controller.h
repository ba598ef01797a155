// The one controller of the driving scene: the game mode, the play state of the current level
// with its two events, the level's countdown, and the scene's lists of levels, stop places and
// vehicle templates.
//
// A scene singleton: a newer controller destroys the older one's whole object on creation and
// takes over Instance(); a controller clears Instance() on destruction only while it is the
// registered one.
//
// Frame by frame:
//   first frame  the stored mode is read (no event), State becomes Starting (with the event), the
//                stop places are numbered, then the stored level is loaded, or in any mode but
//                Levels the infinite mode starts.
//   every frame  while timeLimit is set and the state is Started, one countdown step (TimeDown).
//   pause, resume and quit write the preference store to disk.
#pragma once

#include <functional>
#include <vector>

#include "game/bus_stop_container.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "shared/game_types.h"

namespace Engine {
class SceneObject;
}

namespace Engine::Vehicle {
class VehicleController;
}

namespace Zelqor::Routes {
class BusStop;
}

namespace Zelqor::Game {
class Level;
}  // namespace Zelqor::Game

namespace Zelqor::Game {

class GameController : public Engine::ComponentOf<GameController, Engine::Behaviour> {
  public:
    using GameMode = Zelqor::GameMode;
    using GameState = Zelqor::GameState;

    // --- Set in the scene -----------------------------------------------------------------
    // The countdown advances only while true.
    bool timeLimit = false;
    // What is left of the countdown: whole minutes, and seconds within the current minute.
    float minutes = 0;
    float seconds = 59;
    // Where the vehicle stands in infinite mode between trips.
    Engine::Ref<Engine::SceneObject> defaultSpawnPoint;
    // Vehicle templates, indexed by the stored vehicle choice "TruckID".
    std::vector<Engine::Ref<Engine::SceneObject>> vehicles;
    // The level-mode levels in play order; level number = index + 1.
    std::vector<Engine::Ref<Game::Level>> levels;
    std::vector<Game::BusStopContainer> stopContainers;
    // The level or infinite trip being played.
    Engine::Ref<Game::Level> selectedLevel;

    // --- Shared ---------------------------------------------------------------------------
    static GameController* Instance() { return instance_; }
    // Each is created holding one handler that does nothing. Handlers run synchronously inside
    // the setters; listeners add and remove their own.
    static Engine::Event<GameMode> OnGameModeChanged;
    static Engine::Event<GameState> OnGameStateChanged;

    // --- Mode and state -------------------------------------------------------------------
    GameMode Mode() const { return mode_; }
    // Remembers the old mode, stores the new one (encrypted "GameMode") and raises
    // OnGameModeChanged, also when the value does not change.
    void SetMode(GameMode value);
    GameState State() const { return state_; }
    // Remembers the old state and raises OnGameStateChanged, also when the value does not change.
    // The state is never stored.
    void SetState(GameState value);
    int ActiveLevelNum() const { return activeLevelNum_; }
    GameMode PreviousMode() const { return previousMode_; }
    GameState PreviousState() const { return previousState_; }

    // --- The level clock ------------------------------------------------------------------
    // One countdown step by the last frame's duration; shows the time left on the HUD's clock.
    void TimeDown();
    // The time ran out: the level fails, the failure panel opens and the vehicle stands still.
    void TimeFailed();

    // --- Level flow -----------------------------------------------------------------------
    // Level mode (level_flow.cpp): the next level, the same level again (in infinite mode the
    // same trip), and the vehicle back at its start with a 0.1 s pause before it drives again.
    void NextLevel();
    void RestartGame();
    void GoToStart();
    // The end stop's countdown has run (level_completion.cpp): progress, mode, stars, coins.
    void FinishGame();
    // Infinite mode (infinite_mode.cpp): offer one trip per stop place, open or close the chosen
    // trip's preview, play the chosen trip.
    void PlayInfiniteMode();
    void PlayInifiniteLevel();
    void ShowInfiniteLevel(bool enabled);

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroyed() override;

  private:
    // Prepares the stored level and starts its boarding countdown.
    void LoadLevel();
    // The share of the selected level's time that is still left, in percent: TimeLeftPercentage
    // of the countdown and the selected level's limit.
    float GetPassedTimePercentage() const;

    // What the start stop's countdown does when it ends, before the stop starts the level: the
    // clock runs, the vehicle can be driven and the task message shows.
    std::function<void()> BoardingCallback(Engine::Vehicle::VehicleController* vehicle);
    // A copy of the stored vehicle choice's template at point, or none without templates.
    Engine::SceneObject* CreateVehicle(const Engine::SceneObject* point);
    Engine::Routine DriveAgainAfterReturn();
    Engine::Routine ReturnStartStop(Engine::Ref<Zelqor::Routes::BusStop> stop);

    int activeLevelNum_ = 0;
    GameMode previousMode_ = GameMode::Levels;
    GameState previousState_ = GameState::Starting;
    GameMode mode_ = GameMode::Levels;
    GameState state_ = GameState::Starting;

    static GameController* instance_;
};

// The share of a time limit still left, in percent, in single precision:
// (seconds + minutes x 60) x 100 / (limitSeconds + limitMinutes x 60).
float TimeLeftPercentage(float minutes, float seconds, float limitMinutes, float limitSeconds);

}  // namespace Zelqor::Game
