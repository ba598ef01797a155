// A sound player on a scene object. Its sounds play at the listener's level (the game has no
// positional sound). Stop ends every sound it is playing; switching its object off or destroying
// it does the same, and a player that is switched off plays nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/core/component.h"

namespace Engine {

class AudioSource : public ComponentOf<AudioSource, Component> {
  public:
    AudioSource() = default;
    // A clone gets the settings, not the record of what the original was asked.
    AudioSource(const AudioSource& other)
        : ComponentOf<AudioSource, Component>(other), volume(other.volume) {}

    // 0..1; values outside are clamped when a request is made.
    float volume = 1.0f;

    // Plays clip once over whatever this player is already playing. No clip plays nothing; a
    // player that is switched off logs a warning and plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();

    // Headless (no audio output installed): every request so far, in order. With an output the
    // requests are handed on and not kept.
    const std::vector<AudioRequest>& Requests() const { return requests_; }
    int PlayCount() const;
    int StopCount() const;

  protected:
    void OnDisabled() override;

  private:
    void Send(AudioRequest request);

    std::vector<AudioRequest> requests_;
};

}  // namespace Engine
