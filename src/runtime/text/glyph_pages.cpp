/*
 * Hands out layers of the pages to glyph atlases and takes them back, filling freed layers before
 * a page grows by another.
 */
#include "runtime/text/glyph_pages.h"

#include <algorithm>

#include "runtime/text/font.h"

namespace Engine::Runtime {

int GlyphPages::PageFor(int atlasSide) {
    return std::max(atlasSide, kSharedSide);
}

GlyphPlace GlyphPages::Place(const GlyphAtlas& atlas) {
    // The longer side picks the page: an atlas of 512x2048 goes to page 2048, one of 256x512 to
    // page 1024.
    const int page = PageFor(std::max(atlas.width, atlas.height));
    std::vector<Layer>& layers = pages_[page];
    const auto free =
        std::find_if(layers.begin(), layers.end(), [](const Layer& layer) { return !layer.atlas; });
    const auto layer = static_cast<int>(free - layers.begin());
    if (free == layers.end())
        layers.emplace_back();
    // The counter rises with each placing, so a reused layer gets a new serial; freeing sets it
    // back to 0.
    layers[static_cast<size_t>(layer)] = {&atlas, ++serial_};
    return {page, layer};
}

void GlyphPages::Free(GlyphPlace place) {
    const auto it = pages_.find(place.page);
    if (it == pages_.end() || place.layer < 0 ||
        static_cast<size_t>(place.layer) >= it->second.size())
        return;
    it->second[static_cast<size_t>(place.layer)] = {};
}

const std::vector<GlyphPages::Layer>& GlyphPages::Layers(int page) const {
    static const std::vector<Layer> kNone;
    const auto it = pages_.find(page);
    return it == pages_.end() ? kNone : it->second;
}

}  // namespace Engine::Runtime
