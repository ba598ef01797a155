#include "runtime/render/tile_mask.h"

#include <algorithm>

namespace Engine::Runtime {

void TileMask::Clear(int size) {
    size_ = size;
    for (auto& row : marked_)
        std::fill(std::begin(row), std::end(row), false);
}

int TileMask::Edge(int tile) const {
    return tile * size_ / kTiles;
}

void TileMask::Mark(const TexelRect& rect) {
    if (rect.Empty() || size_ <= 0)
        return;
    auto tileOf = [this](int texel) { return std::clamp(texel * kTiles / size_, 0, kTiles - 1); };
    // The last texel the rectangle holds is one before its end.
    for (int y = tileOf(rect.y0); y <= tileOf(rect.y1 - 1); ++y) {
        for (int x = tileOf(rect.x0); x <= tileOf(rect.x1 - 1); ++x)
            marked_[y][x] = true;
    }
}

bool TileMask::Empty() const {
    for (const auto& row : marked_) {
        if (std::find(std::begin(row), std::end(row), true) != std::end(row))
            return false;
    }
    return true;
}

std::vector<TexelRect> TileMask::Rects() const {
    std::vector<TexelRect> rects;
    // Runs of the row below, as indices into rects, so that a run spanning the same tiles grows
    // upwards instead of starting a rectangle of its own.
    std::vector<size_t> below, here;
    for (int y = 0; y < kTiles; ++y) {
        here.clear();
        for (int x = 0; x < kTiles;) {
            if (!marked_[y][x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < kTiles && marked_[y][x])
                ++x;
            const TexelRect run{Edge(start), Edge(y), Edge(x), Edge(y + 1)};
            auto same = std::find_if(below.begin(), below.end(), [&](size_t i) {
                return rects[i].x0 == run.x0 && rects[i].x1 == run.x1;
            });
            if (same != below.end()) {
                rects[*same].y1 = run.y1;
                here.push_back(*same);
            } else {
                here.push_back(rects.size());
                rects.push_back(run);
            }
        }
        below.swap(here);
    }
    return rects;
}

}  // namespace Engine::Runtime
