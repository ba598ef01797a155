// The motion the runtime gives each named animation clip: the passengers' "idle" and their two
// celebrations, simple and easy to tell apart. A pose is a transform in the figure's own space,
// applied to everything drawn under the figure's object; gameplay never sees it.
#pragma once

#include <string_view>

#include "platform/core/math.h"

namespace Engine::Runtime {

struct Pose {
    Vec3 offset;    // in the figure's local space, metres
    Quat rotation;  // about the figure's origin
    Vec3 scale{1, 1, 1};
};

// The pose of clip at seconds since it started. phase (0..1) shifts looping clips so that a crowd
// does not move in lockstep. A clip that does not loop holds its last pose after length.
//   "idle"          breathing: a slow rise and fall and a slight sway
//   "celebration2"  jumping up and down with a squash on landing
//   "celebration3"  a hop while turning round on the spot
//   "walk"          stepping along: a bob at each step, a sway and a lean forward
// Any other name gets a gentle bob.
Pose FigurePose(std::string_view clip, float seconds, float length, bool loop, float phase);

}  // namespace Engine::Runtime
