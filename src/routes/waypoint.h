// A route point. Each waypoint shows exactly one of five marker objects, chosen by its type; only
// Point waypoints take part in play: the player's vehicle passes one by driving through its
// trigger volume (a trigger collider on the waypoint's object), and its dot turns from white to
// pointColor. Every set-up (first frame, each enable) makes it fresh again: not passed, white.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Routes {

class WaypointsContainer;

class Waypoint : public Engine::ComponentOf<Waypoint, Engine::Behaviour> {
  public:
    enum class WaypointType : int32_t {
        Point = 0,     // a dot that must be driven over; the only type that can become passed
        Forward = 1,   // direction arrow
        Backward = 2,  // direction arrow
        Start = 3,     // start marker at a stop
        End = 4,       // end marker at a stop
    };

    WaypointType type = WaypointType::Point;
    // Stands at a bus stop; its type must then be Start or End.
    bool isInBusStop = false;
    // Shared by crossing routes; its type must then be Point.
    bool isIntersected = false;
    // The dot's colour once passed.
    Engine::Color pointColor = Engine::Color::Black();
    // The route this waypoint belongs to and the routes that cross here; scene data for route
    // tools, read by no game rule.
    Engine::Ref<WaypointsContainer> container;
    std::vector<Engine::Ref<WaypointsContainer>> intersectedContainers;
    // The markers, children of the waypoint; `point` carries the dot's mesh renderer.
    Engine::Ref<Engine::SceneObject> backward;
    Engine::Ref<Engine::SceneObject> forward;
    Engine::Ref<Engine::SceneObject> end;
    Engine::Ref<Engine::SceneObject> start;
    Engine::Ref<Engine::SceneObject> point;

    // The vehicle has crossed this Point waypoint since its last set-up.
    bool IsPassed() const { return isPassed_; }

    // Resets the waypoint: reports a type that does not fit its flags, makes it not passed,
    // shows its one marker and turns its dot white.
    void Setup();

    // Setup runs on the first frame and on every enable (the first enable included, so twice at
    // the start): a waypoint switched off and on again, alone or with its route, comes back fresh.
    void OnFirstFrame() override;
    // The pass test: only Point waypoints, only the collider tagged "Player".
    void OnTriggerEnter(Engine::Collider& other) override;

  protected:
    void OnEnabled() override;

  private:
    bool isPassed_ = false;
};

}  // namespace Zelqor::Routes
