// What of the kept shadow map is drawn again in a frame. The map holds the still casters' depth
// as the sun sees them; drawing it whole whenever one caster joins or leaves the still ones cost
// a frame several milliseconds, and that happens often (a car stopping at a light, a passenger
// sitting down, the bus pulling away from a stop). So a caster that joins is drawn over the map
// as it stands, and where one that was drawn has moved or gone, only its patch of the map is
// cleared and drawn again from the casters that reach into it. Only a new sun's view (the shadow
// box moved, or the map was made anew) draws it whole.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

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

class KeptShadowPlan {
  public:
    struct Update {
        // The whole map cleared and every caster drawn.
        bool whole = false;
        // Else: cleared first (empty: nothing is), then the casters listed drawn inside scissor.
        TexelRect clear;
        TexelRect scissor;
        // Indices of the casters told this frame, in the order they were told.
        std::vector<size_t> draw;
    };

    // Starts a frame whose kept map is seen along this sun's view.
    void BeginFrame(const std::array<float, 16>& sunViewProjection);
    // A still caster in the map this frame, and the texels its shadow can fall on.
    void Still(uint64_t key, const TexelRect& footprint);
    // Once every still caster of the frame has been told.
    const Update& Plan();
    // The map's storage was made anew: the next frame draws it whole.
    void Forget();

  private:
    struct InMap {
        TexelRect footprint;
        long seen = 0;
    };
    struct Told {
        uint64_t key;
        TexelRect footprint;
        bool inMap;
    };
    std::array<float, 16> sunViewProjection_{};
    bool drawn_ = false;
    bool newView_ = true;
    long frame_ = 0;
    std::unordered_map<uint64_t, InMap> inMap_;
    std::vector<Told> told_;
    Update update_;
};

}  // namespace Engine::Runtime
