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
    void SetCap(int framesPerSecond);
    int Cap() const { return cap_; }

    // Seconds to wait before the next frame may start, given the time now and when the current
    // frame started; called once a frame. Frames are due one period after the one before rather
    // than after the start of the current one, so that a wait the timer cuts short (it counts
    // whole milliseconds) is made up by the next wait instead of adding up to a faster rate. A
    // frame that starts more than a period late begins the schedule anew, so that slow frames
    // are not followed by a rush.
    double WaitBeforeNext(double frameStart, double now);
    // The duration of the frame that starts at now; the first frame is one 60th of a second.
    double BeginFrame(double now);
    // Forget the last frame's start (after a pause), so the pause does not count as a frame.
    void Reset() {
        hasLast_ = false;
        scheduled_ = false;
    }

  private:
    int cap_ = 0;
    bool scheduled_ = false;
    double due_ = 0;
    bool hasLast_ = false;
    double last_ = 0;
};

}  // namespace Engine::Runtime
