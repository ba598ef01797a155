// Texts laid out in the frames before, kept while they are drawn: the interface mostly says the
// same things in the same boxes frame after frame, and laying a text out (the font's kerning
// lookups for every pair of letters) costs far more than drawing it.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/text/text_layout.h"

namespace Engine::Runtime {

class TextLayoutCache {
  public:
    explicit TextLayoutCache(const Font& font) : font_(font) {}

    // The layout LayoutText gives for these arguments with this cache's font.
    const TextLayout& Layout(std::string_view utf8, float boxWidth, float boxHeight,
                             const TextStyle& style);
    // Starts a frame: layouts that the frame before did not ask for are dropped.
    void NextFrame();
    size_t Size() const { return current_.size() + previous_.size(); }
    const Font& LaidOutWith() const { return font_; }

  private:
    struct Key {
        std::string text;
        float boxWidth = 0, boxHeight = 0;
        TextStyle style;
        friend auto operator<=>(const Key&, const Key&) = default;
    };

    const Font& font_;
    std::map<Key, TextLayout> current_, previous_;
};

}  // namespace Engine::Runtime
