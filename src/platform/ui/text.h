// A text label. The renderer lays the text out in the element's rectangle: fontSize in reference
// pixels of the canvas, "\n" breaks lines, long lines wrap at the rectangle's width when wrap is
// set, and the block is placed in the rectangle by alignment.
#pragma once

#include <string>

#include "platform/core/color.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public ComponentOf<Text, Graphic> {
  public:
    Text() {
        color = Color::FromBytes(50, 50, 50);
        // Labels usually sit on the controls they name; the control takes the pointer.
        raycastTarget = false;
    }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
};

}  // namespace Engine::UI
