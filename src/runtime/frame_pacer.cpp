#include "runtime/frame_pacer.h"

#include <algorithm>

namespace Engine::Runtime {

double FramePacer::WaitBeforeNext(double frameStart, double now) const {
    if (cap_ <= 0)
        return 0;
    return std::max(0.0, frameStart + 1.0 / cap_ - now);
}

double FramePacer::BeginFrame(double now) {
    double duration = 1.0 / 60.0;
    if (hasLast_)
        duration = std::clamp(now - last_, 0.0, kLongestFrame);
    hasLast_ = true;
    last_ = now;
    return duration;
}

}  // namespace Engine::Runtime
