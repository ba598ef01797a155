// One drive from a start stop to an end stop along a marked route within a time limit: a
// numbered level of level mode or a trip of infinite mode. Levels are scene objects; the
// controller shows and hides them and only refers to their stops and routes.
//
// On creation a level makes itself the Level of both its stops and starts unplayed.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Routes {
class BusStop;
class WaypointsContainer;
}  // namespace Zelqor::Routes

namespace Zelqor::Game {

using Routes::BusStop;
using Routes::WaypointsContainer;

class Level : public Engine::ComponentOf<Level, Engine::Behaviour> {
  public:
    enum class LevelType : int32_t {
        Default = 0,   // a level-mode level
        Inifinte = 1,  // an infinite-mode trip
    };

    // --- Set in the scene -----------------------------------------------------------------
    LevelType type = LevelType::Default;
    // Paid on finishing, and the trip's price in the preview.
    int coins = 100;
    // The time limit: whole minutes, and seconds beyond them.
    float minutes = 9;
    float seconds = 59;
    // Where the vehicle is placed for this level (position and rotation).
    Engine::Ref<Engine::SceneObject> spawnPoint;
    // The route to drive.
    Engine::Ref<WaypointsContainer> path;
    // Where the passengers board, and where the level ends.
    Engine::Ref<BusStop> start;
    Engine::Ref<BusStop> end;

    // How often this trip was started since the scene was loaded; never stored.
    int PlayedCount() const { return playedCount_; }
    void SetPlayedCount(int value) { playedCount_ = value; }

    // Prepares the stops and the route for play: in level mode the end stop is made this level's
    // end and shown; the start stop is shown as this level's start (with its start icon where
    // that applies); every route is hidden, then in level mode this level's route is shown.
    void Setup();
    // Hides every route of the scene and shows this level's. For a control; the game never calls
    // it.
    void ShowPaths();

  protected:
    void OnCreated() override;

  private:
    int playedCount_ = 0;
};

}  // namespace Zelqor::Game
