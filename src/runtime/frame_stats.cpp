/*
 * Gathers samples and condenses them on demand: Report formats what Summarize computes, and
 * Summarize ranks each series on its own, so the three medians may come from different frames.
 */
#include "runtime/frame_stats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Engine::Runtime {

// Takes a copy because nth_element reorders what it works on.
double Percentile(std::vector<double> values, double percentile) {
    if (values.empty())
        return 0;
    // Ten values at the 99th percentile give rank ceil(9.9) = 10, so index 9, the largest.
    // Percentile 0 gives rank 0, which the clamp lifts to 1 so that the subtraction cannot wrap
    // around.
    const double rank = std::ceil(percentile / 100.0 * static_cast<double>(values.size()));
    const size_t index = static_cast<size_t>(std::clamp(rank, 1.0, double(values.size()))) - 1;
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index),
                     values.end());
    return values[index];
}

FrameSummary FrameStats::Summarize() const {
    FrameSummary summary;
    summary.frames = samples_.size();
    std::vector<double> frame, step, render;
    for (const FrameSample& s : samples_) {
        frame.push_back(s.frameMs);
        step.push_back(s.stepMs);
        render.push_back(s.renderMs);
    }
    summary.medianMs = Percentile(frame, 50);
    summary.p99Ms = Percentile(frame, 99);
    summary.medianStepMs = Percentile(step, 50);
    summary.medianRenderMs = Percentile(render, 50);
    return summary;
}

std::string FrameStats::Report() const {
    const FrameSummary s = Summarize();
    char line[256];
    std::snprintf(line, sizeof line,
                  "frames %zu, frame time median %.2f ms, 99th percentile %.2f ms (%.1f fps); "
                  "median step %.2f ms, render %.2f ms",
                  s.frames, s.medianMs, s.p99Ms, s.medianMs > 0 ? 1000.0 / s.medianMs : 0.0,
                  s.medianStepMs, s.medianRenderMs);
    return line;
}

}  // namespace Engine::Runtime
