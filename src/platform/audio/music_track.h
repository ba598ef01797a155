// Marks a scene where the game's music plays: while one is switched on anywhere, the windowed
// runtime fades the menus' music in, and out again once none is.
#pragma once

#include "platform/core/component.h"

namespace Engine {

class MusicTrack : public ComponentOf<MusicTrack, Behaviour> {
  public:
    static bool AnyOn() { return switchedOn_ > 0; }

  protected:
    void OnEnabled() override { ++switchedOn_; }
    void OnDisabled() override { --switchedOn_; }

  private:
    static inline int switchedOn_ = 0;
};

}  // namespace Engine
