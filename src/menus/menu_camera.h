// A menu camera that the garage scene does without: in a scene whose name contains "Garage" it
// switches its own object off on its first frame.
#pragma once

#include "platform/core/component.h"

namespace Zelqor::Menus {

class MenuCamera : public Engine::ComponentOf<MenuCamera> {
  public:
    void OnFirstFrame() override;
};

}  // namespace Zelqor::Menus
