// A stop in the town: a parking box with six parking volumes (BusStopTriggerItem), a group of
// animated passenger figures and, in infinite mode, a start icon. Every level and infinite trip
// has a start stop and an end stop.
//
// The stop decides three moments of play:
//   boarding   the start stop's countdown (3, 2, 1, the box green) starts the level's clock and
//              then switches the stop off;
//   arrival    parked in all six volumes of the end stop with every route point passed, the same
//              countdown runs and finishes the level; leaving a volume cancels it; parking with
//              points missing shows a warning;
//   choosing   in infinite mode, while no trip runs, parking at a stop selects its trip and opens
//              the play-level panel.
//
// The six parking flags belong to the class, not to a stop: every stop's items write the same
// six, so one parking is tracked at a time, and a flag set at one stop counts for all.
//
// Lifecycle: the first frame sets the passengers' clips; every enable and disable runs Reset.
// Each frame, while the stop is active, the parking check runs (after the physics contacts and
// before the timed routines).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/routine.h"
#include "platform/render/animation.h"
#include "platform/render/mesh_renderer.h"
#include "routes/bus_stop_trigger_item.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Game {
class Level;
}

namespace Zelqor::Routes {

using Game::Level;

class BusStop : public Engine::ComponentOf<BusStop, Engine::Behaviour> {
  public:
    enum class BusStopType : int32_t {
        Start = 0,  // boarding stop of a level or trip
        End = 1,    // arrival stop of a level or trip
    };
    using TriggerType = BusStopTriggerItem::BusStopTriggerType;

    // --- Shared parking flags, one per trigger type ---------------------------------------
    static bool back;
    static bool backLeft;
    static bool backRight;
    static bool front;
    static bool frontLeft;
    static bool frontRight;
    static bool& Flag(TriggerType type);
    static bool AllFlagsSet();

    // --- Set in the scene -----------------------------------------------------------------
    // Level set-up overwrites it with the stop's role in the level being played.
    BusStopType type = BusStopType::Start;
    // The parking box: white when idle, parkedColor while counting down.
    Engine::Ref<Engine::MeshRenderer> parkRenderer;
    // The player's colour scheme sets it (hud/guidance_colours.h).
    Engine::Color parkedColor = Engine::Color::Green();
    // Scene data; no game rule reads them.
    Engine::AnimationClip idleAnimation;
    std::vector<Engine::AnimationClip> otherAnimations;
    // The stop place's name, which the destination display of a bus heading here shows.
    std::string placeName;
    // Shown over a stop where an infinite trip can be chosen.
    Engine::Ref<Engine::SceneObject> startIcon;
    // Parent of the passenger figures; each figure's Animation holds the clips "idle",
    // "celebration2" and "celebration3".
    Engine::Ref<Engine::SceneObject> passengers;
    // The six parking volumes.
    std::vector<Engine::Ref<BusStopTriggerItem>> items;

    // --- Properties -----------------------------------------------------------------------
    // Index of the stop's place in the controller's stopContainers; written by the controller,
    // read by the infinite mode. The stop itself never uses it.
    int ContainerIndex() const { return containerIndex_; }
    void SetContainerIndex(int value) { containerIndex_ = value; }
    // What the last counted report of one of this stop's items said: true while staying.
    bool IsTriggered() const { return isTriggered_; }
    void SetIsTriggered(bool value) { isTriggered_ = value; }
    // The level or trip this stop serves now.
    Game::Level* Level() const { return level_.Get(); }
    void SetLevel(Game::Level* value);

    // Forgets the countdown and the parking: no routine remembered, not triggered, not checking,
    // all six shared flags cleared, every routine of this stop stopped. The box colour and the
    // HUD's countdown display stay as they are.
    void Reset();
    // With playing true: the countdown ends 4 s of game time from now; the HUD's countdown display
    // opens and the countdown routine starts (one already running is not stopped; only the newest
    // is remembered). With playing false: a remembered routine is stopped and the display reset.
    void Animate(bool playing, std::function<void()> callback);
    // Shows the start icon exactly when this is a start stop, no trip runs yet and the mode is
    // Infinite; then sets the passengers' clips.
    void PlayInfinite();
    // The countdown routine runs: from Animate(true) until it has ended, been cancelled or the
    // stop was reset. The doors and the walking passengers follow it.
    bool CountdownRunning() const { return animateCR && IsRoutineRunning(animateCR); }
    // Game-time seconds until the running countdown ends.
    float CountdownSecondsLeft() const;
    // A variant of the parking check that counts the items' own State. The game never calls it.
    void CheckStates();

    void OnFirstFrame() override;
    // The parking check.
    void OnFrame() override;

    static constexpr float kCountdownSeconds = 4.0f;
    static constexpr float kCountdownStep = 0.1f;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    // Every passenger idles once the game has started, and otherwise celebrates with one of two
    // clips drawn per figure.
    void SetPassengers();
    // The display reset: a full countdown ahead, the box white, "3", the display hidden.
    void Setup();
    Engine::Routine AnimateCR(std::function<void()> callback);
    // One step of the countdown: the box green, the whole seconds left on the HUD; returns them.
    int ShowCountdownStep();
    // The countdown has run: the display reset, the callback, then an end stop finishes the
    // level and a start stop starts it and switches itself off.
    void EndCountdown(const std::function<void()>& callback);
    // Parked in all six volumes while the level runs: with every route point passed the
    // countdown starts, with points missing an end stop warns; leaving a volume cancels it.
    void CheckArrival();
    void StartCountdown();
    void CancelCountdown();
    // Every Point waypoint under the level's route (active objects only) is passed.
    bool RouteComplete() const;
    // Selects this stop's trip and opens the play-level panel.
    void SelectTrip();

    int containerIndex_ = 0;
    bool isTriggered_ = false;
    Engine::Ref<Game::Level> level_;
    bool checking = false;
    float endTime = 0;
    Engine::RoutineHandle animateCR;
};

}  // namespace Zelqor::Routes
