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

namespace Zelqor::Hud {
class UIController;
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
    // The stored level index, clamped to the levels; a fresh save stores the first.
    void ReadStoredLevel();
    // Every level hidden, its stops' countdowns stopped.
    void HideAllLevels();
    // Every stop place's stops reset and hidden.
    void HideAllStops();
    void HideStops(const Game::BusStopContainer& place);
    // The level at the stored index becomes the selected one, shown and set up, its time limit
    // on the clock; none when the scene has no such level.
    Game::Level* ShowSelectedLevel();
    // The player vehicle moved to spawn, or created there on the scene's first load.
    Engine::Vehicle::VehicleController* PlaceOrCreateVehicle(const Engine::SceneObject* spawn);
    // The clock stops and the vehicle cannot be driven until the boarding countdown has run.
    void HoldForBoarding(Engine::Vehicle::VehicleController* vehicle);
    // The start stop's countdown, which ends in BoardingCallback.
    void StartBoarding(Game::Level& level, Engine::Vehicle::VehicleController* vehicle);

    // Infinite mode between trips: the vehicle found where it stands or created at the default
    // spawn point; every level-mode level with its route and stops hidden; one trip offered
    // per stop place.
    Engine::Vehicle::VehicleController* FindOrCreateRoamingVehicle();
    void HideLevelsAndTheirRoutes();
    void OfferTrips();
    // The preview closed without playing: the vehicle drives on, the trip's start stop comes
    // back after a while.
    void DriveOnWithoutTrip(Game::Level* trip);
    // Every stop and every offered trip's start stop hidden, their routines stopped.
    void StopEveryTrip();
    // The trip, its route and both its stops shown for playing.
    void ShowTrip(Game::Level& trip);

    // The share of the selected level's time that is still left, in percent: TimeLeftPercentage
    // of the countdown and the selected level's limit.
    float GetPassedTimePercentage() const;

    // Level mode's stored results of a finished level: the best time, the passed count and,
    // at the furthest level reached, the next level opened.
    void StoreLevelProgress();
    // One to three stars by the share of time left, shown and, in level mode, stored.
    void AwardStars(Zelqor::Hud::UIController* hud);
    // The finished level's vehicle can no longer be driven.
    void StopPlayerVehicle(Engine::SceneObject* player);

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

// The star bands of the share of time left at the finish, in percent: more than 60 earns three
// stars, more than 40 two, more than 0 one. StarThreshold is the share a finish must beat for
// the given stars (1 to 3).
float StarThreshold(int stars);
int StarsForTimeLeft(float timeLeftPercentage);

}  // namespace Zelqor::Game
