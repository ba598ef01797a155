// The frame and physics clock. Headless, the caller chooses every frame's duration and the real
// time that passes with it.
#pragma once

#include <cstdint>

namespace Engine {

struct Time {
    // Scaled seconds since start; stands still while timeScale is 0.
    float time = 0;
    // Scaled duration of this frame; inside a physics step hook, the fixed step.
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    // Longest scaled frame the physics catches up with; longer frames are cut to it.
    float maximumDeltaTime = 1.0f / 3.0f;
    int64_t frameCount = 0;
    // Screens over everything (the settings, a full-screen ad) hold game time still on top of
    // the time scale: the game's own panels set the scale when they show or hide, and one of
    // them closing under such a screen must not start the clock there. Each holder adds one
    // and takes it back; time runs at timeScale again once none is left.
    int holds = 0;

    // Whether game time stands still this frame, for a hold or a time scale of 0.
    bool Stopped() const { return holds > 0 || timeScale <= 0; }
    float EffectiveScale() const { return holds > 0 ? 0.0f : timeScale; }
};

}  // namespace Engine
