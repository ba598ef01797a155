// Which of the sun's shadow casters keep still. The town does not move, so its part of the
// shadow map can be drawn once and kept while only what moves (the bus, the passengers) is drawn
// over a copy of it each frame. A caster counts as still once it has been seen unchanged (same
// mesh, same placement) for a while, so that something that moves only on some frames (physics
// steps do not fall on every frame) does not keep remaking the kept map.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "runtime/render/frame_scene.h"

namespace Engine::Runtime {

// Identifies a caster by its mesh and placement: the same key means the same shadow.
uint64_t CasterKey(const DrawItem& item);

class StillCasters {
  public:
    // Frames in a row a caster must be seen unchanged to count as still.
    static constexpr int kStillFrames = 30;

    // Starts a frame: casters not seen since the last call are forgotten.
    void NextFrame();
    // Counts the caster as seen this frame; true once it has kept still for kStillFrames frames.
    bool SeenStill(uint64_t key);

  private:
    std::unordered_map<uint64_t, int> previous_, current_;
};

}  // namespace Engine::Runtime
