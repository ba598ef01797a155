// The sounds of play that belong to no single part of the game: the doors at a stop when its
// countdown starts and a tick at each of its steps, the doors closing once the passengers are on
// board, a fanfare for a finished level and two falling notes for a failed one, a knock when the
// body hits something, and the air brake letting off when the bus has braked to a stop.
//
// Each frame it compares what it saw the frame before with what it sees now: the HUD's
// countdown panel and text, the game controller's state and the player vehicle.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "shared/game_types.h"

namespace Zelqor::Hud {

class SoundCues : public Engine::ComponentOf<SoundCues, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::AudioSource> audioSource;
    std::shared_ptr<const Engine::AudioClip> doorsClip = Engine::AudioClip::Create("door_chime");
    std::shared_ptr<const Engine::AudioClip> countdownClip = Engine::AudioClip::Create("countdown");
    std::shared_ptr<const Engine::AudioClip> boardedClip = Engine::AudioClip::Create("boarding");
    std::shared_ptr<const Engine::AudioClip> finishedClip = Engine::AudioClip::Create("fanfare");
    std::shared_ptr<const Engine::AudioClip> failedClip = Engine::AudioClip::Create("time_up");
    std::shared_ptr<const Engine::AudioClip> knockClip = Engine::AudioClip::Create("crash");
    std::shared_ptr<const Engine::AudioClip> airBrakeClip = Engine::AudioClip::Create("brake_hiss");

    // A knock sounds from this share of the vehicle's damage impulse, at most once in
    // knockPause seconds, louder the harder the hit.
    float knockShare = 0.25f;
    float knockPause = 0.6f;
    // Braking from above this speed (km/h) to below stopKmh lets the air brake off.
    float brakedFromKmh = 8.0f;
    float stopKmh = 1.0f;

    void OnFrame() override;

  private:
    void Countdown();
    void GameFlow();
    void Knocks();
    void AirBrake();
    void Play(const std::shared_ptr<const Engine::AudioClip>& clip, float volume = 1.0f);

    bool countdownShown_ = false;
    std::string countdownText_;
    bool stateSeen_ = false;
    GameState state_ = GameState::Starting;
    float lastKnock_ = -1e9f;
    bool braking_ = false;
    float handbrake_ = 0.0f;
};

}  // namespace Zelqor::Hud
