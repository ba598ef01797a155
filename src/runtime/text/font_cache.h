// The font with its atlases, baked on first use per pixel size. Sizes are rounded to a few
// steps so that resizing the window does not bake a new atlas for every pixel of change.
#pragma once

#include <list>
#include <map>
#include <memory>

#include "runtime/text/font.h"

namespace Engine::Runtime {

class FontCache {
  public:
    explicit FontCache(std::unique_ptr<Font> font) : font_(std::move(font)) {}

    const Font& GetFont() const { return *font_; }
    // The atlas to draw text of this size with; null if the glyphs could not be packed.
    const GlyphAtlas* Atlas(float pixelSize);
    // Sizes whose atlases were dropped since the last call (their GPU textures can go too).
    std::vector<int> TakeEvicted();

    static int AtlasSizeFor(float pixelSize);

  private:
    static constexpr size_t kMaxAtlases = 16;
    std::unique_ptr<Font> font_;
    std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
    std::list<int> recent_;
    std::vector<int> evicted_;
};

}  // namespace Engine::Runtime
