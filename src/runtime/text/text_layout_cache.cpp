/*
 * Keeps layouts in two maps, one per frame; a layout found in the older map moves to the newer and
 * so outlives the next NextFrame.
 */
#include "runtime/text/text_layout_cache.h"

#include <utility>

namespace Engine::Runtime {

const TextLayout& TextLayoutCache::Layout(std::string_view utf8, float boxWidth, float boxHeight,
                                          const TextStyle& style) {
    Key key{std::string(utf8), boxWidth, boxHeight, style};
    if (auto found = current_.find(key); found != current_.end())
        return found->second;
    if (auto kept = previous_.find(key); kept != previous_.end()) {
        // Moving the map node copies no glyphs and leaves references to the layout valid.
        auto node = previous_.extract(kept);
        return current_.insert(std::move(node)).position->second;
    }
    TextLayout layout = LayoutText(font_, utf8, boxWidth, boxHeight, style);
    return current_.emplace(std::move(key), std::move(layout)).first->second;
}

void TextLayoutCache::NextFrame() {
    previous_ = std::move(current_);
    current_.clear();
}

}  // namespace Engine::Runtime
