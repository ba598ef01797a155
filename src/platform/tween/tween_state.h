// The shared record of one tween, between the tween module that advances it and its handles.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/time.h"
#include "platform/tween/tween.h"

namespace Engine {

struct TweenState {
    enum class Phase { Waiting, Playing, Holding, Ended };

    std::unique_ptr<TweenTarget> target;
    TweenSettings settings;
    Phase phase = Phase::Waiting;
    bool started = false;
    bool completed = false;
    // Scaled seconds counted since the tween was created or restarted.
    double elapsed = 0;
    // The frame it was created or restarted in, which it does not count.
    int64_t bornFrame = 0;
    const Time* clock = nullptr;

    bool Ended() const { return phase == Phase::Ended; }
    // Drops what an ended tween no longer needs. Never called from inside one of its callbacks.
    void Release() {
        target.reset();
        settings.onStart = nullptr;
        settings.onComplete = nullptr;
    }
};

}  // namespace Engine
