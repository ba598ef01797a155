/*
 * Turns clock readings into a bounded step length and a wait, keeping a due time that moves on one
 * period per call.
 */
#include "runtime/frame_pacer.h"

#include <algorithm>

namespace Engine::Runtime {

void FramePacer::SetCap(int framesPerSecond) {
    const int cap = framesPerSecond < 0 ? 0 : framesPerSecond;
    if (cap != cap_)
        scheduled_ = false;
    cap_ = cap;
}

double FramePacer::WaitBeforeNext(double frameStart, double now) {
    if (cap_ <= 0)
        return 0;
    const double period = 1.0 / cap_;
    // At a cap of 50, a frame due at 100 ms that starts at 121 restarts the schedule and makes the
    // next due at 141.
    if (!scheduled_ || frameStart > due_ + period)
        due_ = frameStart;
    scheduled_ = true;
    due_ += period;
    return std::max(0.0, due_ - now);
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
