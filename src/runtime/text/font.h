// A TrueType font read with stb_truetype: metrics for laying out text at any pixel size, and
// glyph atlases baked per pixel size for drawing it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/text/glyph_pages.h"

namespace Engine::Runtime {

// The font every text of the game uses.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One glyph in an atlas: its box relative to the pen on the baseline (pixels, y down) and its
// place in the atlas (0..1).
struct AtlasGlyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// A one-channel coverage bitmap of the glyphs of one pixel size.
struct GlyphAtlas {
    int pixelSize = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
    std::unordered_map<char32_t, AtlasGlyph> glyphs;
    // Its layer on the GPU, given by the font cache that keeps it.
    GlyphPlace place;

    const AtlasGlyph* Find(char32_t codepoint) const;
};

class Font {
  public:
    // Returns null and sets error when the file is missing or is not a font.
    static std::unique_ptr<Font> Load(const std::string& path, std::string& error);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    float Ascent(float pixelSize) const;
    // Positive: how far below the baseline the lowest glyphs reach.
    float Descent(float pixelSize) const;
    float LineHeight(float pixelSize) const;
    float Advance(char32_t codepoint, float pixelSize) const;
    float Kerning(char32_t left, char32_t right, float pixelSize) const;
    bool HasGlyph(char32_t codepoint) const;

    // The glyphs the game's texts use (Latin with the Turkish letters, punctuation, currency,
    // arrows, stars), rendered at pixelSize.
    std::unique_ptr<GlyphAtlas> Bake(int pixelSize) const;

  private:
    Font() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine::Runtime
