// A bus's lamps, switched from what its driver does each frame:
//   head and tail lights  while the engine runs;
//   brake lights          while the brake pedal is pressed, and not driving backwards;
//   reverse lights        while driving backwards;
//   interior lights       while the engine runs or the doors are open;
//   indicators            flash on the side the driver signals with the stalk (a press signals,
//                         a second press on the same side stops), which stops by itself once a
//                         turn that way has been steered and the wheel comes back, as a real
//                         stalk does; without the stalk, steering held past autoSteer below
//                         autoKmh signals that way until the wheel comes back; the hazard switch
//                         flashes both sides over either.
// Each change of a flash ticks.
#pragma once

#include <memory>

#include "game/bus_doors.h"
#include "game/lamp_group.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/not_cloned.h"
#include "platform/core/ref.h"

namespace Zelqor::Game {

enum class Indicating { Off, Left, Right, Hazard };

class BusLamps : public Engine::ComponentOf<BusLamps, Engine::Behaviour> {
  public:
    LampGroup head, tail, brake, reverse, left, right, interior;
    Engine::Ref<BusDoors> doors;
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> tickClip = Engine::AudioClip::Create("indicator");

    // Steering past this share of full input signals by itself below autoKmh; the wheel counts
    // as back under returnedSteer.
    float autoSteer = 0.45f;
    float autoKmh = 30.0f;
    float returnedSteer = 0.15f;
    // Lit, then dark, this long each.
    float flashSeconds = 0.38f;

    Indicating Signal() const;
    // The indicators' flash is in its lit half now.
    bool FlashLit() const { return run_.flashLit; }

    void OnFrame() override;

  private:
    void TakeSwitches();
    void FollowSteering(float steer, float kmh);
    void Flash(Indicating signal);

    struct Running {
        Indicating stalk = Indicating::Off;
        bool hazard = false;
        // The stalk's turn has been steered, so the wheel coming back ends it.
        bool turning = false;
        Indicating automatic = Indicating::Off;
        Indicating flashing = Indicating::Off;
        float flashStart = 0;
        bool flashLit = false;
    };
    Engine::NotCloned<Running> run_;
};

}  // namespace Zelqor::Game
