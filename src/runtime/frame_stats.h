// Frame time figures for --stats and the frame benchmark: the median and the 99th percentile of
// the frame times, and how the CPU time of a frame splits between the stages.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace Engine::Runtime {

struct FrameSample {
    // Wall time from one frame's start to the next one's.
    double frameMs = 0;
    // Of which the world step without rendering (gameplay and physics), and rendering.
    double stepMs = 0;
    double renderMs = 0;
};

struct FrameSummary {
    size_t frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double medianStepMs = 0;
    double medianRenderMs = 0;
};

// The value at the given percentile (0..100) by the nearest-rank rule; 0 for no values.
double Percentile(std::vector<double> values, double percentile);

class FrameStats {
  public:
    void Add(const FrameSample& sample) { samples_.push_back(sample); }
    size_t Count() const { return samples_.size(); }
    FrameSummary Summarize() const;
    // One line: frames, median and 99th percentile frame time, frames per second.
    std::string Report() const;

  private:
    std::vector<FrameSample> samples_;
};

}  // namespace Engine::Runtime
