// Scrolls the texture of the image on its object sideways, on game time: it stands still while
// the game's time scale is 0. The offset goes to the image's material, which every image that
// shares the material shows.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace Zelqor::Menus {

class Parallax : public Engine::ComponentOf<Parallax> {
  public:
    // Texture widths per second.
    float speed = 0.5f;
    // Horizontal offset at game time 0.
    float start = 0;

    void OnFrame() override;

  private:
    Engine::Vec2 offset{0, 0};
};

}  // namespace Zelqor::Menus
