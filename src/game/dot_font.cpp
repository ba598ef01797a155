/*
 * Turns text into rectangles on a dot grid, one character at a time. Each character is looked up
 * as a small picture, its lit dots are covered by rectangles, and these are shifted right by the
 * character's place in the text. No rectangle spans two characters, because each picture is
 * covered on its own and a dark column follows it. The width function uses the same advance, so
 * the two must change together.
 */
#include "game/dot_font.h"

#include <array>
#include <cctype>

namespace Zelqor::Game {
namespace {

using Glyph = std::array<const char*, kGlyphRows>;

// Rows from the top, '#' lit.
Glyph GlyphOf(char c) {
    // Only capitals have pictures, so the caller converts the case first. Every row needs
    // kGlyphColumns characters, since CoverGlyph indexes them without checking the length.
    switch (c) {
        case 'A':
            return {"###", "#.#", "###", "#.#", "#.#"};
        case 'B':
            return {"##.", "#.#", "##.", "#.#", "##."};
        case 'C':
            return {"###", "#..", "#..", "#..", "###"};
        case 'D':
            return {"##.", "#.#", "#.#", "#.#", "##."};
        case 'E':
            return {"###", "#..", "##.", "#..", "###"};
        case 'F':
            return {"###", "#..", "##.", "#..", "#.."};
        case 'G':
            return {"###", "#..", "#.#", "#.#", "###"};
        case 'H':
            return {"#.#", "#.#", "###", "#.#", "#.#"};
        case 'I':
            return {"###", ".#.", ".#.", ".#.", "###"};
        case 'J':
            return {"..#", "..#", "..#", "#.#", "###"};
        case 'K':
            return {"#.#", "#.#", "##.", "#.#", "#.#"};
        case 'L':
            return {"#..", "#..", "#..", "#..", "###"};
        case 'M':
            return {"#.#", "###", "###", "#.#", "#.#"};
        case 'N':
            return {"##.", "#.#", "#.#", "#.#", "#.#"};
        case 'O':
            return {"###", "#.#", "#.#", "#.#", "###"};
        case 'P':
            return {"###", "#.#", "###", "#..", "#.."};
        case 'Q':
            return {"###", "#.#", "#.#", "###", "..#"};
        case 'R':
            return {"###", "#.#", "##.", "#.#", "#.#"};
        case 'S':
            return {"###", "#..", "###", "..#", "###"};
        case 'T':
            return {"###", ".#.", ".#.", ".#.", ".#."};
        case 'U':
            return {"#.#", "#.#", "#.#", "#.#", "###"};
        case 'V':
            return {"#.#", "#.#", "#.#", "#.#", ".#."};
        case 'W':
            return {"#.#", "#.#", "###", "###", "#.#"};
        case 'X':
            return {"#.#", "#.#", ".#.", "#.#", "#.#"};
        case 'Y':
            return {"#.#", "#.#", ".#.", ".#.", ".#."};
        case 'Z':
            return {"###", "..#", ".#.", "#..", "###"};
        // The same picture as 'O'.
        case '0':
            return {"###", "#.#", "#.#", "#.#", "###"};
        case '1':
            return {".#.", "##.", ".#.", ".#.", "###"};
        case '2':
            return {"###", "..#", "###", "#..", "###"};
        case '3':
            return {"###", "..#", ".##", "..#", "###"};
        case '4':
            return {"#.#", "#.#", "###", "..#", "..#"};
        // The same picture as 'S'.
        case '5':
            return {"###", "#..", "###", "..#", "###"};
        case '6':
            return {"###", "#..", "###", "#.#", "###"};
        case '7':
            return {"###", "..#", "..#", ".#.", ".#."};
        case '8':
            return {"###", "#.#", "###", "#.#", "###"};
        case '9':
            return {"###", "#.#", "###", "..#", "###"};
        case '-':
            return {"...", "...", "###", "...", "..."};
        case '.':
            return {"...", "...", "...", "...", ".#."};
        case '\'':
            return {".#.", ".#.", "...", "...", "..."};
        // A space ends up here too: it lights nothing but still takes a full advance.
        default:
            return {"...", "...", "...", "...", "..."};
    }
}

// Greedy cover: from each dot not yet covered, as wide as the row allows, then as tall as
// every dot of that span allows.
void CoverGlyph(const Glyph& glyph, int left, std::vector<DotRect>& out) {
    std::array<std::array<bool, kGlyphColumns>, kGlyphRows> covered{};
    // Lit here means still to be covered, so a dot already inside a rectangle stops both the
    // widening and the deepening of a new one.
    auto lit = [&](int r, int c) { return glyph[r][c] == '#' && !covered[r][c]; };
    // Going down the rows and from left to right, the first uncovered dot is the top left corner
    // of its rectangle, so growing right and down is enough.
    for (int r = 0; r < kGlyphRows; ++r) {
        for (int c = 0; c < kGlyphColumns; ++c) {
            if (!lit(r, c))
                continue;
            // For 'T' the top row gives width 3, and the row below lacks its outer dots, so the
            // height stays 1. The stem then starts at row 1, column 1, with width 1 and height 4:
            // two rectangles for seven dots.
            int width = 1;
            while (c + width < kGlyphColumns && lit(r, c + width))
                ++width;
            int height = 1;
            auto spanLit = [&](int row) {
                for (int x = c; x < c + width; ++x) {
                    if (!lit(row, x))
                        return false;
                }
                return true;
            };
            while (r + height < kGlyphRows && spanLit(r + height))
                ++height;
            // Marking the dots keeps rectangles from overlapping. In 'L' the upright takes the
            // corner dot, so the foot starts at column 1 and is 2 wide.
            for (int y = r; y < r + height; ++y) {
                for (int x = c; x < c + width; ++x)
                    covered[y][x] = true;
            }
            out.push_back({left + c, r, width, height});
        }
    }
}

}  // namespace

// Works byte by byte, so a UTF-8 letter of several bytes leaves one gap for each. The cast to
// unsigned char is needed because toupper is undefined for other negative values.
std::vector<DotRect> DotText(std::string_view text) {
    std::vector<DotRect> rects;
    int left = 0;
    for (char c : text) {
        CoverGlyph(GlyphOf(static_cast<char>(std::toupper(static_cast<unsigned char>(c)))), left,
                   rects);
        left += kGlyphAdvance;
    }
    return rects;
}

// The last glyph's trailing gap is not counted: three characters give 3 * 4 - 1 = 11. Empty text
// is handled apart, as the formula would give -1.
int DotTextColumns(std::string_view text) {
    return text.empty() ? 0 : static_cast<int>(text.size()) * kGlyphAdvance - 1;
}

}  // namespace Zelqor::Game
