/*
 * Remembers the playing clip by name and looks it up in clips at each question, so changing the
 * list leaves no stale pointer here. A playing clip that is removed from the list or renamed
 * simply counts as not playing.
 */
#include "platform/render/animation.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace Engine {

bool Animation::Play(std::string_view clipName) {
    if (!GetClip(clipName)) {
        Log::Warning("Animation on '" + Object().Name() + "' has no clip named '" +
                     std::string(clipName) + "'; add it to the clips list of that object");
        return false;
    }
    current_ = clipName;
    startTime_ = GetWorld().Time().time;
    return true;
}

void Animation::Stop() {
    current_.clear();
}

const AnimationClip* Animation::GetClip(std::string_view clipName) const {
    auto it = std::find_if(clips.begin(), clips.end(),
                           [&](const AnimationClip& c) { return c.name == clipName; });
    // With two clips of one name the first wins. The pointer holds only until clips is changed.
    return it == clips.end() ? nullptr : &*it;
}

const AnimationClip* Animation::CurrentClip() const {
    return current_.empty() ? nullptr : GetClip(current_);
}

bool Animation::IsPlaying(std::string_view clipName) const {
    const AnimationClip* clip = CurrentClip();
    return clip && clip->name == clipName;
}

}  // namespace Engine
