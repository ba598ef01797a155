/*
 * Turns changes in the game into one-shot sounds. OnFrame runs four independent checks, and each
 * keeps its own memory in the fields: the last countdown text, the last game state, the time of
 * the last knock, and the braking and handbrake state. They all sound through Play, which drops
 * the clip when the audio source is missing or inactive.
 */
#include "hud/sound_cues.h"

#include <algorithm>
#include <cmath>

#include "game/game_controller.h"
#include "hud/ui_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Hud {

using Engine::Vehicle::PlayerVehicle;
using Game::GameController;

void SoundCues::OnFrame() {
    Countdown();
    GameFlow();
    Knocks();
    AirBrake();
}

void SoundCues::Play(const std::shared_ptr<const Engine::AudioClip>& clip, float volume) {
    if (Engine::AudioSource* source = audioSource.Get(); source && source->IsActiveAndEnabled())
        source->PlayOneShot(clip, volume);
}

void SoundCues::Countdown() {
    const UIController* hud = UIController::Instance();
    const bool shown = hud && hud->timerCount && hud->timerCount->ActiveInHierarchy();
    const std::string text = hud && hud->countDownText ? hud->countDownText->text : "";
    // The doors open as the countdown comes up; each new figure ticks.
    if (shown && !countdownShown_)
        Play(doorsClip);
    else if (shown && text != countdownText_ && !text.empty() && text != "0")
        Play(countdownClip);
    // Stored while hidden too, so that the next showing counts as new.
    countdownShown_ = shown;
    countdownText_ = text;
}

void SoundCues::GameFlow() {
    const GameController* controller = GameController::Instance();
    if (!controller)
        return;
    const GameState now = controller->State();
    // The first state seen is only a baseline: state_ begins as Starting, so a controller first
    // met in Started would otherwise sound boardedClip.
    if (stateSeen_ && now != state_) {
        if (now == GameState::Started && state_ == GameState::Starting)
            Play(boardedClip);
        else if (now == GameState::Finished)
            Play(finishedClip);
        else if (now == GameState::Failed)
            Play(failedClip);
    }
    stateSeen_ = true;
    state_ = now;
}

void SoundCues::Knocks() {
    const auto* vehicle = PlayerVehicle::Current();
    const Engine::Rigidbody* body = vehicle ? vehicle->Body() : nullptr;
    if (!body || vehicle->handling.damageImpulse <= 0.0f)
        return;
    const float share = body->LastContactImpulse() / vehicle->handling.damageImpulse;
    const float now = Time().time;
    if (share < knockShare || now - lastKnock_ < knockPause)
        return;
    lastKnock_ = now;
    // A share of 0.25 gives 0.4 + 0.6 * 0.25 = 0.55; from a share of 1 on the volume stays at 1.
    Play(knockClip, std::clamp(0.4f + 0.6f * share, 0.0f, 1.0f));
}

void SoundCues::AirBrake() {
    const auto* vehicle = PlayerVehicle::Current();
    if (!vehicle) {
        braking_ = false;
        return;
    }
    const float kmh = std::fabs(vehicle->SpeedKmh());
    const bool pedal =
        vehicle->Reversing() ? vehicle->input.throttle > 0 : vehicle->input.brake > 0;
    // Stays set after the pedal is released, so a bus that rolls out the last metres still sounds
    // its stop.
    if (pedal && kmh > brakedFromKmh)
        braking_ = true;
    const bool pulled = vehicle->handbrake > 0.0f && handbrake_ <= 0.0f;
    handbrake_ = vehicle->handbrake;
    // Clearing braking_ makes one stop sound once. A handbrake pulled below brakedFromKmh sounds
    // without earlier braking.
    if ((braking_ && kmh < stopKmh) || (pulled && kmh < brakedFromKmh)) {
        braking_ = false;
        Play(airBrakeClip);
    }
}

}  // namespace Zelqor::Hud
