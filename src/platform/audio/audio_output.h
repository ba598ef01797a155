// Where sound players send what they are asked to do. The windowed runtime installs one as a
// module of the world and plays the sounds; headless there is none and every sound player only
// records its requests (AudioSource::Requests).
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"

namespace Engine {

class AudioSource;

enum class AudioRequestKind { PlayOnce, Stop };

struct AudioRequest {
    AudioRequestKind kind;
    // The clip to play; none for Stop.
    std::shared_ptr<const AudioClip> clip;
    // The player's volume times the volume scale of the request, 0..1.
    float volume = 1.0f;
};

class AudioOutput : public Module {
  public:
    virtual void Submit(const AudioSource& source, const AudioRequest& request) = 0;
    // The source was switched off or destroyed: its sounds end and it is not to be named again.
    virtual void SourceGone(const AudioSource& source) = 0;
};

}  // namespace Engine
