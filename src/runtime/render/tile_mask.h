// The parts of a square map that must be copied again, gathered on a coarse grid of tiles so
// that however many small rectangles are marked, the copy takes a few large ones.
#pragma once

#include <vector>

#include "runtime/render/kept_shadow_plan.h"

namespace Engine::Runtime {

class TileMask {
  public:
    static constexpr int kTiles = 8;

    // Empties the mask of a map size texels wide.
    void Clear(int size);
    void Mark(const TexelRect& rect);
    bool Empty() const;
    // The marked tiles as rectangles in texels: the runs along each row of tiles, each run
    // joined with those right above it that span the same tiles.
    std::vector<TexelRect> Rects() const;

  private:
    int Edge(int tile) const;

    int size_ = 0;
    bool marked_[kTiles][kTiles] = {};
};

}  // namespace Engine::Runtime
