#include "runtime/text/font_cache.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

int FontCache::AtlasSizeFor(float pixelSize) {
    const int size = std::max(6, static_cast<int>(std::lround(pixelSize)));
    if (size <= 32)
        return size;
    if (size <= 64)
        return (size + 1) / 2 * 2;
    return std::min(160, (size + 3) / 4 * 4);
}

const GlyphAtlas* FontCache::Atlas(float pixelSize) {
    const int size = AtlasSizeFor(pixelSize);
    recent_.remove(size);
    recent_.push_front(size);
    auto it = atlases_.find(size);
    if (it != atlases_.end())
        return it->second.get();
    auto atlas = font_->Bake(size);
    const GlyphAtlas* result = atlas.get();
    atlases_[size] = std::move(atlas);
    while (recent_.size() > kMaxAtlases) {
        const int old = recent_.back();
        recent_.pop_back();
        atlases_.erase(old);
        evicted_.push_back(old);
    }
    return result;
}

std::vector<int> FontCache::TakeEvicted() {
    std::vector<int> out;
    out.swap(evicted_);
    return out;
}

}  // namespace Engine::Runtime
