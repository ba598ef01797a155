// Named animation clips on an object (the passengers at a stop idle or celebrate). The component
// holds the clips and which one plays; the runtime shows the playing clip, headless the choice
// is only recorded. Clips are procedural: a clip is a name, a length and whether it loops; the
// runtime gives each name its motion.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace Engine {

struct AnimationClip {
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = true;

    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
};

class Animation : public ComponentOf<Animation, Component> {
  public:
    std::vector<AnimationClip> clips;

    // Starts the clip from its beginning, replacing the one playing. A name no clip has changes
    // nothing, logs a warning and returns false.
    bool Play(std::string_view clipName);
    void Stop();

    const AnimationClip* GetClip(std::string_view clipName) const;
    // The clip playing, or none. A clip that does not loop counts as playing until Stop or the
    // next Play; the runtime holds its last pose.
    const AnimationClip* CurrentClip() const;
    bool IsPlaying(std::string_view clipName) const;
    // Scaled game time at which the current clip started, for the runtime to find its pose.
    float StartTime() const { return startTime_; }

  private:
    std::string current_;  // empty while stopped
    float startTime_ = 0;
};

}  // namespace Engine
