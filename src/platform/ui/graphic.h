// What a canvas draws: coloured rectangles (Image, image.h) and texts (Text, text.h).
//
// A graphic lives on an object with a RectTransform under a Canvas, and covers its rectangle.
// It is drawn while it is active and enabled and its canvas is; nothing is drawn for a graphic
// outside any canvas. raycastTarget decides whether it catches pointers: a graphic that catches
// them takes pointer events for itself and its parents, and hides whatever lies under it from
// the pointer, however transparent its colour is (an invisible full-screen image is how a panel
// blocks the controls behind it).
#pragma once

#include <memory>

#include "platform/core/color.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace Engine::UI {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    // The material the graphic is drawn with, shared with every graphic that holds it; none
    // draws with the plain UI look.
    std::shared_ptr<Material> material;

    RectTransform& GetRectTransform() const;
    // The nearest canvas at or above this object, or none.
    Canvas* GetCanvas() const;
};

}  // namespace Engine::UI
