// The font with its atlases, baked on first use per pixel size. Sizes are rounded to a few
// steps so that resizing the window does not bake a new atlas for every pixel of change.
#pragma once

#include <future>
#include <list>
#include <map>
#include <memory>

#include "runtime/text/font.h"
#include "runtime/text/glyph_pages.h"

namespace Engine::Runtime {

class FontCache {
  public:
    explicit FontCache(std::unique_ptr<Font> font) : font_(std::move(font)) {}

    const Font& GetFont() const { return *font_; }
    // The atlas to draw text of this size with; null if the glyphs could not be packed.
    const GlyphAtlas* Atlas(float pixelSize);
    // The atlas of this size when it is ready; until then the one of the nearest size that is,
    // while this one is baked on a thread of its own. A large atlas takes several frames' time
    // to bake, which a player sees as a stall when a new text size shows. Only when no atlas
    // is ready at all is one baked here and now.
    const GlyphAtlas* AtlasSoon(float pixelSize);
    // Where each kept atlas lies on the GPU; an atlas dropped frees its layer.
    const GlyphPages& Pages() const { return pages_; }

    static int AtlasSizeFor(float pixelSize);

    // The most atlases kept at once; the least recently used goes first. So no page ever needs
    // more layers than this.
    static constexpr size_t kMaxAtlases = 16;

  private:
    void TakeFinishedBakes();
    void Touch(int size);
    const GlyphAtlas* Keep(int size, std::unique_ptr<GlyphAtlas> atlas);

    std::unique_ptr<Font> font_;
    GlyphPages pages_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
    // After the font: a bake under way is waited for before the font goes.
    std::map<int, std::future<std::unique_ptr<GlyphAtlas>>> baking_;
    std::list<int> recent_;
};

}  // namespace Engine::Runtime
