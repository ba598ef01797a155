// Keeps frames from coming faster than the frame cap when vsync does not hold them back, and
// turns the clock into the frame durations the world steps with.
#pragma once

namespace Engine::Runtime {

class FramePacer {
  public:
    // A stall longer than this (a dragged window, a debugger) counts as this much game time, so
    // the world does not leap ahead.
    static constexpr double kLongestFrame = 0.25;

    // cap 0 means no cap.
    void SetCap(int framesPerSecond) { cap_ = framesPerSecond < 0 ? 0 : framesPerSecond; }
    int Cap() const { return cap_; }

    // Seconds to wait before the next frame may start, given the time now and when the current
    // frame started.
    double WaitBeforeNext(double frameStart, double now) const;
    // The duration of the frame that starts at now; the first frame is one 60th of a second.
    double BeginFrame(double now);
    // Forget the last frame's start (after a pause), so the pause does not count as a frame.
    void Reset() { hasLast_ = false; }

  private:
    int cap_ = 0;
    bool hasLast_ = false;
    double last_ = 0;
};

}  // namespace Engine::Runtime
