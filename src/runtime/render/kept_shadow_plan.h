// What of the kept shadow map is drawn again in a frame. The map holds the still casters' depth
// as the sun sees them; drawing it whole whenever one caster joins or leaves the still ones cost
// a frame several milliseconds, and that happens often (a car stopping at a light, a passenger
// sitting down, the bus pulling away from a stop). So a caster that joins is drawn over the map
// as it stands, and where one that was drawn has moved or gone, only its patch of the map is
// cleared and drawn again from the casters that reach into it. When the shadow box moves across
// with the view, the map's content moves along with it and only the texels that came into view
// at its sides are drawn. Only a new sun's view (the sun moved, the box changed size or moved
// along the light, or the map was made anew) draws it whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/render/view_math.h"

namespace Engine::Runtime {

// Texels from x0, y0 up to but not including x1, y1.
struct TexelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    bool Overlaps(const TexelRect& other) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    TexelRect Joined(const TexelRect& other) const;
    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// How far a map's content moves, in texels, when its box moves across: what was at texel x, y
// is then at x - this.x, y - this.y.
struct TexelShift {
    int x = 0, y = 0;
    friend bool operator==(const TexelShift&, const TexelShift&) = default;
};

// The shift from the box a map was drawn for to another box of a map size texels wide; none
// when the other box sees other depths (another sun, size or place along the light) or has moved
// out of reach.
std::optional<TexelShift> ShiftBetween(const ShadowBox& from, const ShadowBox& to, int size);

class KeptShadowPlan {
  public:
    // A part of the map brought up to date: cleared first (empty: nothing is), then the casters
    // listed drawn inside scissor.
    struct Patch {
        TexelRect clear;
        TexelRect scissor;
        // Indices of the casters told this frame, in the order they were told.
        std::vector<size_t> draw;
    };
    struct Update {
        // The whole map cleared and every caster drawn (in one patch).
        bool whole = false;
        std::vector<Patch> patches;
    };

    // Starts a frame for a map size texels wide. kept: the map holds what it held last frame,
    // moved by that shift (the caller moves it); none: it is drawn whole.
    void BeginFrame(int size, std::optional<TexelShift> kept);
    // A still caster in the map this frame, and the texels its shadow can fall on.
    void Still(uint64_t key, const TexelRect& footprint);
    // Once every still caster of the frame has been told.
    const Update& Plan();
    // The map's storage was made anew: the next frame draws it whole.
    void Forget();

  private:
    void AddPatch(const TexelRect& clear, const TexelRect& scissor);

    struct InMap {
        TexelRect footprint;
        long seen = 0;
    };
    struct Told {
        uint64_t key;
        TexelRect footprint;
        bool inMap;
    };
    int size_ = 0;
    bool drawn_ = false;
    bool newView_ = true;
    // Where the map's moved content left texels to draw.
    std::vector<TexelRect> uncovered_;
    long frame_ = 0;
    std::unordered_map<uint64_t, InMap> inMap_;
    std::vector<Told> told_;
    Update update_;
};

}  // namespace Engine::Runtime
