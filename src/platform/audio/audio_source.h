// A sound player on a scene object. Its sounds play at the listener's level (the game has no
// positional sound). Stop ends every sound it is playing; switching its object off or destroying
// it does the same, and a player that is switched off plays nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_output.h"
#include "platform/core/component.h"
#include "platform/core/not_cloned.h"

namespace Engine {

class AudioSource : public ComponentOf<AudioSource, Component> {
  public:
    // 0..1; values outside are clamped when a request is made.
    float volume = 1.0f;

    // Plays clip once over whatever this player is already playing. No clip plays nothing; a
    // player that is switched off logs a warning and plays nothing.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);
    void Stop();

    // Headless (no audio output installed) a player keeps its latest requests, in order, and
    // counts them all; a long run must not grow with every beep. With an output the requests are
    // handed on and neither kept nor counted.
    static constexpr size_t kKeptRequests = 32;
    const std::vector<AudioRequest>& RecentRequests() const { return record_.recent; }
    int PlayCount() const { return record_.playCount; }
    int StopCount() const { return record_.stopCount; }

  protected:
    void OnDisabled() override;

  private:
    void Send(AudioRequest request);

    // A copy gets the settings, not the record of what the original was asked.
    struct Record {
        std::vector<AudioRequest> recent;
        int playCount = 0;
        int stopCount = 0;
    };
    NotCloned<Record> record_;
};

}  // namespace Engine
