// Tweens: one value of a scene object or component animated from where it stands when the tween
// starts to an end value, on scaled game time (nothing moves while the time scale is 0).
//
// A tween's life, advanced by the tween stage of the frame loop (after timed routines, before
// OnLateFrame; see world.h):
//   created   by one of the Tween:: functions. Its time counts from the next tween stage: the
//             frame it was created in does not count, so a tween and a timed routine started
//             together with the same wait finish in the same frame.
//   waiting   for settings.delay seconds.
//   started   the start value is read from the target now, then onStart runs.
//   playing   for settings.duration seconds along settings.ease.
//   complete  the end value is written exactly, then onComplete runs. With killOnComplete the
//             tween then ends; otherwise it holds its end until killed or restarted.
// A tween whose target has been destroyed ends at its next stage without writing to it and
// without running a callback. Tweens of one frame advance in the order they were created.
#pragma once

#include <functional>
#include <memory>

#include "platform/core/ref.h"
#include "platform/tween/ease.h"

namespace Engine {

struct TweenSettings {
    // Seconds of scaled time before the tween starts; negative counts as 0.
    float delay = 0.0f;
    // Seconds of scaled time from start to end; 0 (or negative) jumps to the end at the start.
    float duration = 1.0f;
    Ease ease = Ease::OutQuad;
    bool killOnComplete = true;
    // Delay and duration count real time instead, so the tween plays over a paused game.
    bool realTime = false;
    // After the delay, once the start value has been read.
    std::function<void()> onStart;
    // After the end value has been written.
    std::function<void()> onComplete;
};

// What a tween drives: reads and writes one value of its target.
class TweenTarget {
  public:
    virtual ~TweenTarget() = default;
    // False once the target has been destroyed.
    virtual bool Alive() const = 0;
    virtual void ReadStart() = 0;
    // share: 0 is the start value, 1 the end value; some eases go beyond both on the way.
    virtual void Apply(float share) = 0;
    virtual void ApplyEnd() = 0;
};

// A value of a scene object or component, reached through a getter and a setter.
template <class Target, class Value>
class PropertyTween final : public TweenTarget {
  public:
    using Getter = Value (*)(const Target&);
    using Setter = void (*)(Target&, Value);

    PropertyTween(Target& target, Value end, Getter get, Setter set)
        : target_(target), end_(end), get_(get), set_(set) {}

    bool Alive() const override { return static_cast<bool>(target_); }
    void ReadStart() override { start_ = get_(*target_); }
    void Apply(float share) override { set_(*target_, start_ + (end_ - start_) * share); }
    void ApplyEnd() override { set_(*target_, end_); }

  private:
    Ref<Target> target_;
    Value start_{};
    Value end_;
    Getter get_;
    Setter set_;
};

struct TweenState;

// Names one started tween. Stays safe to use after the tween has ended, its target has been
// destroyed or its world has gone: it then reads as ended and its calls do nothing. An empty
// handle reads the same way.
class TweenHandle {
  public:
    TweenHandle() = default;

    // Waiting, playing, or complete and held.
    bool IsActive() const;
    // The delay has passed and the start value has been read.
    bool HasStarted() const;
    // Reached its end value (a tween killed on completion is then no longer active).
    bool IsComplete() const;
    // Ends the tween where it stands; no callback runs.
    void Kill();
    // Back to the start of its delay, as if created now; the start value is read again when it
    // starts. Does nothing to a tween that has ended.
    void Restart();

  private:
    friend class TweenModule;
    explicit TweenHandle(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    // Shared with the module; an ended tween lets go of its target and callbacks, so a handle
    // keeps nothing else alive.
    std::shared_ptr<TweenState> state_;
};

}  // namespace Engine
