// A bus's doors: they open while the bus is held at a stop with the stop's countdown running
// (boarding at the start stop, arrival at the end stop) and close when it ends or is cancelled.
// Each leaf slides between its closed and its open place; the front door is where passengers
// step in, the middle one (the front one on a bus with a single door) where they step out.
//
// The doors chime as they open with the countdown (the stops' sound cues); they sound their air
// and thud on closing, unless the closing is the boarding's end, where the cues sound it.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"
#include "shared/game_types.h"

namespace Engine {
class SceneObject;
}

namespace Zelqor::Routes {
class BusStop;
}

namespace Zelqor::Game {

class BusDoors : public Engine::ComponentOf<BusDoors, Engine::Behaviour> {
  public:
    struct Leaf {
        Engine::Ref<Engine::SceneObject> leaf;
        Engine::Vec3 closed, open;
    };
    std::vector<Leaf> leaves;
    // On the pavement side, just outside each door, in the bus's frame.
    Engine::Ref<Engine::SceneObject> frontDoorway, exitDoorway;
    // Faster than this, the bus is not held at the stop.
    static constexpr float kHeldKmh = 3.0f;
    // From shut to wide open.
    float openSeconds = 0.9f;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> closingClip = Engine::AudioClip::Create("boarding");

    // 0 shut to 1 open.
    float Opening() const { return run_.opening; }
    // Open, or opening.
    bool Open() const { return run_.wantOpen; }
    // The stop whose countdown holds this bus now, or none.
    Routes::BusStop* HoldingStop() const;

    void OnFrame() override;

  private:
    void Move(float dt);
    void SoundClosing();

    struct Running {
        float opening = 0;
        bool wantOpen = false;
        bool stateSeen = false;
        GameState state = GameState::Starting;
    };
    Engine::NotCloned<Running> run_;
};

}  // namespace Zelqor::Game
