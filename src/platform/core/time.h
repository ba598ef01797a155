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
};

}  // namespace Engine
