// Where the glyph atlases of every text size live on the GPU, so that texts of different sizes
// share one texture and are drawn together: each atlas takes a layer of a texture array (a page)
// and sits in the layer's top left corner. Atlases up to kSharedSide a side share the page of
// that side; a larger one (the countdown's digits) goes to a page of its own side. A layer whose
// side is the atlas's times a power of two, with the atlas's texture coordinates scaled by the
// same power, samples exactly the texels the atlas's own texture would.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Engine::Runtime {

struct GlyphAtlas;

struct GlyphPlace {
    // The side of the page's layers, in texels; it names the page.
    int page = 0;
    int layer = 0;
};

class GlyphPages {
  public:
    static constexpr int kSharedSide = 1024;

    struct Layer {
        // Null while the layer is free.
        const GlyphAtlas* atlas = nullptr;
        // Tells one atlas from the next one put in the same layer, wherever it lies in memory.
        uint64_t serial = 0;
    };

    static int PageFor(int atlasSide);
    // The first free layer of the atlas's page, which then holds the atlas until freed.
    GlyphPlace Place(const GlyphAtlas& atlas);
    void Free(GlyphPlace place);
    // A page's layers by number, free ones included; empty for a page never used.
    const std::vector<Layer>& Layers(int page) const;

  private:
    std::map<int, std::vector<Layer>> pages_;
    uint64_t serial_ = 0;
};

}  // namespace Engine::Runtime
