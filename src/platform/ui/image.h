// An image: its rectangle filled with a colour, optionally with a texture, optionally only in
// part (a gauge).
//
// With type Filled only FillAmount (0..1) of the rectangle is drawn, growing by fillMethod from
// fillOrigin:
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial360   a sweep around the centre starting at origin 0 bottom, 1 right, 2 top, 3 left,
//               clockwise unless fillClockwise is false
// The fill changes only what is drawn: the whole rectangle still catches the pointer.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/render_texture.h"
#include "platform/ui/graphic.h"

namespace Engine::UI {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public ComponentOf<Image, Graphic> {
  public:
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // What the renderer shows in the rectangle, tinted by color: a camera's render target (the
    // minimap) when set, else the picture of that name among the assets, else the plain colour.
    std::shared_ptr<RenderTexture> renderTexture;
    std::string sprite;

    float FillAmount() const { return fillAmount_; }
    // Kept within 0..1; a value that is not a number counts as 0.
    void SetFillAmount(float amount);

    // The drawn part of the rectangle in its local space (the space of GetRect()), as the outline
    // of a triangle fan around its first point; empty when nothing is drawn. For a radial fill
    // the first point is the centre.
    std::vector<Vec2> DrawnOutline() const;

  private:
    float fillAmount_ = 1;
};

}  // namespace Engine::UI
