// The tween stage of the frame loop: advances every tween of a world on scaled time. Tweens are
// started through the Tween:: functions (transform_tweens.h, ui_tweens.h), which find the module
// of their target's world with Of and add it on first use.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/tween.h"

namespace Engine {

class TweenModule final : public Module {
  public:
    explicit TweenModule(World& world) : world_(world) {}
    ~TweenModule() override;

    // The world's tween module, added to it on first use.
    static TweenModule& Of(World& world);

    TweenHandle Start(std::unique_ptr<TweenTarget> target, TweenSettings settings);
    // Tweens not yet ended, held complete ones included.
    size_t ActiveCount() const;
    // Ends every tween where it stands; no callback runs.
    void KillAll();

    void AfterRoutines(float dt) override;

  private:
    void Advance(TweenState& tween, float dt);

    World& world_;
    // In creation order; ended ones are swept out after each stage.
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace Engine
