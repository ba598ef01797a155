/*
 * Turns UTF-8 text into glyph positions inside a box. LayoutText decodes the text, then wraps and
 * measures it at one size after another until the block fits or the smallest size is reached. Wrap
 * splits the text at line breaks and WrapParagraph splits each piece to the width, with Measure
 * deciding what fits. Only the lines of the last size tried are then aligned and placed.
 */
#include "runtime/text/text_layout.h"

#include <algorithm>

#include "runtime/text/utf8.h"

namespace Engine::Runtime {
namespace {

// Half a pixel of tolerance, so that rounding in the summed advances does not wrap or shrink a
// text that just fits.
constexpr float kSlack = 0.5f;

struct Line {
    std::u32string text;
    float width = 0;
};

// Kerning counts only between neighbours, never after the last character. LayoutText moves its pen
// by the same sums, so a placed line ends exactly at this width.
float Measure(const Font& font, const std::u32string& text, float size) {
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        width += font.Advance(text[i], size);
        if (i + 1 < text.size())
            width += font.Kerning(text[i], text[i + 1], size);
    }
    return width;
}

// Greedy wrapping at spaces; a word wider than the box is broken between characters.
void WrapParagraph(const Font& font, const std::u32string& paragraph, float size, float limit,
                   std::vector<Line>& lines) {
    if (limit <= 0) {
        lines.push_back({paragraph, Measure(font, paragraph, size)});
        return;
    }
    std::u32string current;
    // Spaces at the end of a wrapped line are dropped before it is measured, or they would push
    // centred and right-aligned text to the left.
    auto flush = [&] {
        while (!current.empty() && current.back() == U' ')
            current.pop_back();
        lines.push_back({current, Measure(font, current, size)});
        current.clear();
    };
    size_t i = 0;
    while (i < paragraph.size()) {
        size_t end = paragraph.find(U' ', i);
        if (end == std::u32string::npos)
            end = paragraph.size();
        std::u32string word = paragraph.substr(i, end - i);
        // An empty word, from two spaces in a row, still adds its space here, so double spaces
        // inside a line survive.
        std::u32string candidate = current.empty() ? word : current + U' ' + word;
        if (Measure(font, candidate, size) <= limit + kSlack) {
            current = candidate;
        } else {
            if (!current.empty())
                flush();
            // The word alone does not fit: break it where it must.
            while (Measure(font, word, size) > limit + kSlack && word.size() > 1) {
                // At least one character is taken even if it is wider than the limit, so the loop
                // always ends. With a limit of 100 and characters 30 wide, a word of eight breaks
                // into 3, 3 and 2.
                size_t take = 1;
                while (take < word.size() &&
                       Measure(font, word.substr(0, take + 1), size) <= limit + kSlack) {
                    ++take;
                }
                current = word.substr(0, take);
                flush();
                word = word.substr(take);
            }
            current = word;
        }
        i = end + 1;
    }
    // Runs for an empty paragraph too, so a blank line in the text still takes up a line.
    flush();
}

std::vector<Line> Wrap(const Font& font, const std::u32string& text, float size, float limit,
                       bool wrap) {
    std::vector<Line> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        std::u32string paragraph =
            text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        if (!paragraph.empty() && paragraph.back() == U'\r')
            paragraph.pop_back();
        WrapParagraph(font, paragraph, size, wrap ? limit : 0, lines);
        // Checked after the paragraph is added, so even an empty text gives one line and the line
        // count less one in LayoutText cannot wrap below zero.
        if (end == std::u32string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

}  // namespace

TextLayout LayoutText(const Font& font, std::string_view utf8, float boxWidth, float boxHeight,
                      const TextStyle& style) {
    const std::u32string text = DecodeUtf8(utf8);
    const float smallest = style.pixelSize * std::clamp(style.minimumScale, 0.05f, 1.0f);
    float size = style.pixelSize;
    std::vector<Line> lines;
    float width = 0, height = 0;
    bool fits = false;
    while (true) {
        lines = Wrap(font, text, size, boxWidth, style.wrap);
        width = 0;
        for (const Line& line : lines)
            width = std::max(width, line.width);
        const float lineHeight = font.LineHeight(size) * style.lineSpacing;
        // Line spacing applies only between baselines: three lines take two line heights plus one
        // ascent and one descent.
        height = lineHeight * static_cast<float>(lines.size() - 1) + font.Ascent(size) +
                 font.Descent(size);
        fits = (boxWidth <= 0 || width <= boxWidth + kSlack) &&
               (boxHeight <= 0 || height <= boxHeight + kSlack);
        if (fits || size <= smallest)
            break;
        // Each step wraps the text anew, as a smaller size may need fewer lines. From 24 with a
        // minimum scale of 0.5 the sizes run 24, 22.08, 20.31 and so on, and the last step is held
        // at 12.
        size = std::max(smallest, size * 0.92f);
    }

    TextLayout layout;
    layout.pixelSize = size;
    layout.lineCount = static_cast<int>(lines.size());
    layout.width = width;
    layout.height = height;
    layout.fits = fits;
    const float lineHeight = font.LineHeight(size) * style.lineSpacing;
    float top = 0;
    if (boxHeight > 0) {
        switch (style.vertical) {
            case TextAlignV::Top:
                // A block too tall is centred whatever its alignment: 140 high in a box of 100
                // starts at -20 and spills 20 at both ends.
                top = fits ? 0 : (boxHeight - height) / 2;
                break;
            case TextAlignV::Middle:
                top = (boxHeight - height) / 2;
                break;
            case TextAlignV::Bottom:
                top = fits ? boxHeight - height : (boxHeight - height) / 2;
                break;
        }
    }
    // Without a width limit the lines align against the widest of them.
    const float boxForAlign = boxWidth > 0 ? boxWidth : width;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float x = 0;
        const float room = boxForAlign - line.width;
        if (style.horizontal == TextAlignH::Center || (room < 0 && boxWidth > 0)) {
            x = room / 2;
        } else if (style.horizontal == TextAlignH::Right) {
            x = room;
        }
        const float baseline = top + font.Ascent(size) + lineHeight * static_cast<float>(l);
        for (size_t i = 0; i < line.text.size(); ++i) {
            const char32_t cp = line.text[i];
            if (cp != U' ')
                layout.glyphs.push_back({cp, x, baseline});
            x += font.Advance(cp, size);
            if (i + 1 < line.text.size())
                x += font.Kerning(cp, line.text[i + 1], size);
        }
    }
    return layout;
}

}  // namespace Engine::Runtime
