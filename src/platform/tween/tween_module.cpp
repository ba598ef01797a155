#include "platform/tween/tween_module.h"

#include <algorithm>

#include "platform/tween/tween_state.h"

namespace Engine {
namespace {
// Matches the timed routines' tolerance, so that a tween and a routine with the same wait end in
// the same frame.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

TweenModule::~TweenModule() {
    for (const auto& tween : tweens_) {
        tween->phase = TweenState::Phase::Ended;
        tween->Release();
    }
}

TweenModule& TweenModule::Of(World& world) {
    if (auto* module = world.GetModule<TweenModule>())
        return *module;
    return world.AddModule<TweenModule>(world);
}

TweenHandle TweenModule::Start(std::unique_ptr<TweenTarget> target, TweenSettings settings) {
    auto state = std::make_shared<TweenState>();
    state->target = std::move(target);
    state->settings = std::move(settings);
    state->clock = &world_.Time();
    state->bornFrame = world_.Time().frameCount;
    tweens_.push_back(state);
    return TweenHandle(std::move(state));
}

size_t TweenModule::ActiveCount() const {
    return static_cast<size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->Ended(); }));
}

void TweenModule::KillAll() {
    // Only marks them: this may run inside a callback of the stage, which sweeps them out.
    for (const auto& tween : tweens_)
        tween->phase = TweenState::Phase::Ended;
}

void TweenModule::AfterRoutines(float dt) {
    // Callbacks may start tweens (appended, and not counted in this frame) or kill any tween, so
    // walk by index over the tweens present at the start and keep each one alive while it runs.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<TweenState> tween = tweens_[i];
        if (!tween->Ended())
            Advance(*tween, tween->settings.realTime ? world_.Time().unscaledDeltaTime : dt);
    }
    std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& tween) {
        if (!tween->Ended())
            return false;
        tween->Release();
        return true;
    });
}

void TweenModule::Advance(TweenState& tween, float dt) {
    using Phase = TweenState::Phase;
    const TweenSettings& settings = tween.settings;

    // 1. A destroyed target ends the tween untouched.
    if (!tween.target->Alive()) {
        tween.phase = Phase::Ended;
        return;
    }
    // 2. Time counts from the frame after the tween was created, and not while it holds its end.
    if (tween.bornFrame == world_.Time().frameCount || tween.phase == Phase::Holding)
        return;
    tween.elapsed += dt;

    // 3. The delay passes: read the start value, then the start callback.
    const double delay = std::max(0.0f, settings.delay);
    if (tween.phase == Phase::Waiting) {
        if (tween.elapsed + kTimeTolerance < delay)
            return;
        tween.target->ReadStart();
        tween.phase = Phase::Playing;
        tween.started = true;
        if (settings.onStart)
            settings.onStart();
        // The callback may have killed or restarted the tween, or destroyed its target.
        if (tween.phase != Phase::Playing || !tween.target->Alive())
            return;
    }

    // 4. Play along the ease; at the end write the exact end value, then the completion callback.
    const double duration = std::max(0.0f, settings.duration);
    const double played = tween.elapsed - delay;
    if (duration > 0 && played + kTimeTolerance < duration) {
        tween.target->Apply(EaseValue(settings.ease, static_cast<float>(played / duration)));
        return;
    }
    tween.target->ApplyEnd();
    tween.phase = Phase::Holding;
    tween.completed = true;
    if (settings.onComplete)
        settings.onComplete();
    if (tween.phase == Phase::Holding && settings.killOnComplete)
        tween.phase = Phase::Ended;
}

// --- Handles -------------------------------------------------------------------------------

bool TweenHandle::IsActive() const {
    return state_ && !state_->Ended();
}

bool TweenHandle::HasStarted() const {
    return state_ && state_->started;
}

bool TweenHandle::IsComplete() const {
    return state_ && state_->completed;
}

void TweenHandle::Kill() {
    if (state_)
        state_->phase = TweenState::Phase::Ended;
}

void TweenHandle::Restart() {
    if (!state_ || state_->Ended())
        return;
    state_->phase = TweenState::Phase::Waiting;
    state_->started = false;
    state_->completed = false;
    state_->elapsed = 0;
    state_->bornFrame = state_->clock->frameCount;
}

}  // namespace Engine
