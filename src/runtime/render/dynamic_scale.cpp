#include "runtime/render/dynamic_scale.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

void DynamicScale::SetBounds(float floor, float ceiling) {
    if (floor == floor_ && ceiling == ceiling_)
        return;
    floor_ = std::min(floor, ceiling);
    ceiling_ = ceiling;
    Restart();
}

void DynamicScale::Restart() {
    scale_ = ceiling_;
    batch_.clear();
    lastStepUp_ = false;
    holdRise_ = 0;
    failedRises_ = 0;
    lateAt_ = kNoneLate;
}

float DynamicScale::Clamped(float scale) const {
    return std::clamp(scale, floor_, ceiling_);
}

void DynamicScale::FrameTook(double frameMs, double budgetMs) {
    if (!Active() || !(budgetMs > 0) || !std::isfinite(frameMs))
        return;
    batch_.push_back(frameMs);
    if (static_cast<int>(batch_.size()) < kBatch)
        return;
    const auto middle = batch_.begin() + kBatch / 2;
    std::nth_element(batch_.begin(), middle, batch_.end());
    const double median = *middle;
    batch_.clear();
    Judge(median, budgetMs);
}

void DynamicScale::Judge(double medianMs, double budgetMs) {
    const float tried = scale_;
    if (medianMs > budgetMs * kLate) {
        if (lastStepUp_) {
            // The step up did not fit: back to where it came from, and each such step taken back
            // in a row waits twice as long before it is tried again.
            scale_ = Clamped(scale_ - kStep);
            holdRise_ = kWaitAfterFailedRise << std::min(failedRises_, 3);
            ++failedRises_;
        } else {
            // The fill falls with the square of the scale, the rest of the frame not at all: the
            // square root is the least the scale must fall, so a late frame takes that many
            // steps (at most three, since the rest of the frame may be most of it).
            const double wanted = scale_ * std::sqrt(budgetMs / medianMs);
            const int steps =
                std::clamp(static_cast<int>(std::ceil((scale_ - wanted) / kStep)), 1, 3);
            scale_ = Clamped(scale_ - kStep * static_cast<float>(steps));
        }
        lateAt_ = std::min(lateAt_, tried);
        lastStepUp_ = false;
        return;
    }
    if (lastStepUp_ && scale_ > lateAt_ - kStep / 2) {
        // A scale that was late before fits now.
        failedRises_ = 0;
        lateAt_ = kNoneLate;
    }
    lastStepUp_ = false;
    if (holdRise_ > 0)
        --holdRise_;
    if (medianMs >= budgetMs * kSpare || scale_ >= ceiling_)
        return;
    const float up = Clamped(scale_ + kStep);
    // Up to a scale that was late only once the wait is over.
    if (up > lateAt_ - kStep / 2 && holdRise_ > 0)
        return;
    scale_ = up;
    lastStepUp_ = true;
}

}  // namespace Engine::Runtime
