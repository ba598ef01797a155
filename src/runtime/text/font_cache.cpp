/*
 * Hands out glyph atlases by text size, keeping a limited number and dropping the least recently
 * used. Atlas waits for the wanted size, while AtlasSoon makes do with the nearest kept one and
 * bakes the right one on another thread. Finished bakes are taken in only during these calls, so
 * the cache's own tables change on the caller's thread.
 */
#include "runtime/text/font_cache.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

namespace Engine::Runtime {

// Larger sizes share atlases in coarser steps: 33 becomes 34, 65 becomes 68, and 200 is held at
// 160.
int FontCache::AtlasSizeFor(float pixelSize) {
    const int size = std::max(6, static_cast<int>(std::lround(pixelSize)));
    if (size <= 32)
        return size;
    if (size <= 64)
        return (size + 1) / 2 * 2;
    return std::min(160, (size + 3) / 4 * 4);
}

void FontCache::Touch(int size) {
    recent_.remove(size);
    recent_.push_front(size);
}

// Dropping an atlas ends any pointer to it that was handed out earlier. A failed bake is kept as
// null, so it is not tried again while its entry lasts.
const GlyphAtlas* FontCache::Keep(int size, std::unique_ptr<GlyphAtlas> atlas) {
    std::unique_ptr<GlyphAtlas>& kept = atlases_[size];
    if (kept)
        pages_.Free(kept->place);
    kept = std::move(atlas);
    Touch(size);
    // The least recent go before the new one takes a layer, so that the pages never need more
    // layers than the cache keeps atlases.
    while (recent_.size() > kMaxAtlases) {
        const int old = recent_.back();
        recent_.pop_back();
        if (const auto gone = atlases_.find(old); gone != atlases_.end()) {
            if (gone->second)
                pages_.Free(gone->second->place);
            atlases_.erase(gone);
        }
    }
    GlyphAtlas* result = atlases_[size].get();
    if (result)
        result->place = pages_.Place(*result);
    return result;
}

void FontCache::TakeFinishedBakes() {
    for (auto it = baking_.begin(); it != baking_.end();) {
        // Waiting for zero seconds only asks whether the bake is done.
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        Keep(it->first, it->second.get());
        it = baking_.erase(it);
    }
}

const GlyphAtlas* FontCache::Atlas(float pixelSize) {
    const int size = AtlasSizeFor(pixelSize);
    TakeFinishedBakes();
    if (auto it = atlases_.find(size); it != atlases_.end()) {
        Touch(size);
        return it->second.get();
    }
    if (auto pending = baking_.find(size); pending != baking_.end()) {
        // Waits for the bake already under way instead of starting a second one.
        std::unique_ptr<GlyphAtlas> atlas = pending->second.get();
        baking_.erase(pending);
        return Keep(size, std::move(atlas));
    }
    return Keep(size, font_->Bake(size));
}

const GlyphAtlas* FontCache::AtlasSoon(float pixelSize) {
    const int size = AtlasSizeFor(pixelSize);
    TakeFinishedBakes();
    // The nearest ready atlas, a larger one on a tie: shrinking glyphs keeps them sharper.
    int nearest = 0;
    for (const auto& [ready, atlas] : atlases_) {
        if (ready == size)
            return Atlas(pixelSize);
        if (atlas && (nearest == 0 || std::abs(ready - size) <= std::abs(nearest - size)))
            nearest = ready;
    }
    if (nearest == 0)
        return Atlas(pixelSize);
    if (!baking_.contains(size)) {
        // The thread gets a bare pointer, so the font has to outlive the bake.
        baking_[size] =
            std::async(std::launch::async, [font = font_.get(), size] { return font->Bake(size); });
    }
    Touch(nearest);
    return atlases_[nearest].get();
}

}  // namespace Engine::Runtime
