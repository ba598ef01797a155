// The lettering of a bus's destination display: capital letters, digits and a few signs on a
// grid of 3 x 5 dots, each line of text merged into as few lit rectangles as cover its dots, so
// that a stop's name is a few dozen boxes and not hundreds of dots.
#pragma once

#include <string_view>
#include <vector>

namespace Zelqor::Game {

// A lit rectangle in dots: column from the left edge of the text, row from its top.
struct DotRect {
    int column = 0, row = 0, width = 1, height = 1;

    friend bool operator==(const DotRect&, const DotRect&) = default;
};

inline constexpr int kGlyphColumns = 3;
inline constexpr int kGlyphRows = 5;
// A glyph and the gap after it.
inline constexpr int kGlyphAdvance = kGlyphColumns + 1;

// Lower case is shown as capitals; a sign the font lacks is a gap.
std::vector<DotRect> DotText(std::string_view text);
// Dots across the whole text.
int DotTextColumns(std::string_view text);

}  // namespace Zelqor::Game
