// Lays a text out in a box: "\n" breaks lines, words wrap at the box's width, lines align left,
// centre or right and the block aligns top, middle or bottom. A text that does not fit is drawn
// smaller (down to half its size) rather than cut; what still does not fit spills over the box
// evenly instead of being clipped.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/text/font.h"

namespace Engine::Runtime {

enum class TextAlignH { Left, Center, Right };
enum class TextAlignV { Top, Middle, Bottom };

struct TextStyle {
    float pixelSize = 24;
    TextAlignH horizontal = TextAlignH::Left;
    TextAlignV vertical = TextAlignV::Top;
    bool wrap = true;
    float lineSpacing = 1;
    // Smallest share of pixelSize the text may shrink to so that it fits.
    float minimumScale = 0.5f;

    friend auto operator<=>(const TextStyle&, const TextStyle&) = default;
};

struct PlacedGlyph {
    char32_t codepoint = 0;
    // The pen on the baseline, relative to the box's top left, y down.
    float x = 0, y = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    float pixelSize = 0;
    int lineCount = 0;
    // The extent of the laid-out block.
    float width = 0, height = 0;
    // False when even the smallest size spills over the box.
    bool fits = true;
};

// boxWidth <= 0 means no width limit (and no wrapping).
TextLayout LayoutText(const Font& font, std::string_view utf8, float boxWidth, float boxHeight,
                      const TextStyle& style);

}  // namespace Engine::Runtime
