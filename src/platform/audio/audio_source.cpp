/*
 * Turns play and stop calls into requests for the world's AudioOutput module, or into a bounded
 * record when there is none. The output is looked up on each call, so it may be installed later.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Engine {

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale) {
    if (!clip)
        return;
    if (!IsActiveAndEnabled()) {
        Log::Warning("The sound player on '" + Object().Name() + "' is switched off; '" +
                     clip->name + "' is not played");
        return;
    }
    // The product is clamped, not the factors: volume 0.8 with scale 2 gives 1.6 and is sent as 1.
    Send({AudioRequestKind::PlayOnce, clip, std::clamp(volume * volumeScale, 0.0f, 1.0f)});
}

void AudioSource::Stop() {
    Send({AudioRequestKind::Stop, nullptr, 0.0f});
}

void AudioSource::OnDisabled() {
    if (auto* output = GetWorld().GetModule<AudioOutput>())
        output->SourceGone(*this);
}

void AudioSource::Send(AudioRequest request) {
    if (auto* output = GetWorld().GetModule<AudioOutput>()) {
        output->Submit(*this, request);
        return;
    }
    ++(request.kind == AudioRequestKind::PlayOnce ? record_.playCount : record_.stopCount);
    // Dropping the oldest first keeps at most 32 requests, while the counts go on rising.
    if (record_.recent.size() == kKeptRequests)
        record_.recent.erase(record_.recent.begin());
    record_.recent.push_back(std::move(request));
}

}  // namespace Engine
