// The share of the window the 3D view is drawn at, chosen frame by frame so that the frame keeps
// within the time the frame cap allows: smaller while frames run late, back up once they have
// time to spare. Frames are judged a batch at a time by their median, so that one slow frame
// (a shadow map drawn anew, a scene object made) does not move the scale, and the scale moves in
// fixed steps, so that the picture is not made anew every frame.
#pragma once

#include <vector>

namespace Engine::Runtime {

class DynamicScale {
  public:
    // Frames judged together.
    static constexpr int kBatch = 20;
    // The scale moves in steps of this size, and only between floor and ceiling.
    static constexpr float kStep = 0.05f;
    // Frames slower than this share of the budget lower the scale...
    static constexpr double kLate = 1.0;
    // ...and only frames faster than this share raise it again: between the two the scale holds,
    // so that it does not swing between two steps.
    static constexpr double kSpare = 0.75;
    // Batches the scale waits before it tries again a step up that had to be taken back.
    static constexpr int kWaitAfterFailedRise = 10;

    // The scale stays at ceiling when floor is not below it. Starts at ceiling.
    void SetBounds(float floor, float ceiling);
    bool Active() const { return floor_ < ceiling_; }
    // Back to the ceiling, forgetting the frames seen so far.
    void Restart();
    // One frame's working time (what the frame took before any wait for the cap) and the time the
    // cap allows a frame, both in milliseconds.
    void FrameTook(double frameMs, double budgetMs);
    float Scale() const { return scale_; }

  private:
    void Judge(double medianMs, double budgetMs);
    float Clamped(float scale) const;

    float floor_ = 1, ceiling_ = 1, scale_ = 1;
    std::vector<double> batch_;
    // Whether the last step was up; the lowest scale whose frames were late since one last fit,
    // and how many batches to wait before trying it again.
    static constexpr float kNoneLate = 2;
    bool lastStepUp_ = false;
    float lateAt_ = kNoneLate;
    int holdRise_ = 0;
    int failedRises_ = 0;
};

}  // namespace Engine::Runtime
