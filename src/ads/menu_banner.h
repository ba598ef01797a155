// The banner of a menu screen (the title, the garage): shown while the menu is up, hidden when
// it goes, so no banner follows the player into the drive. It comes up in the menu's first
// frame step, after the ad manager has made its ads on its own first frame.
#pragma once

#include "platform/core/component.h"

namespace Zelqor::Ads {

class MenuBanner : public Engine::ComponentOf<MenuBanner, Engine::Behaviour> {
  public:
    void OnFrame() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;

  private:
    bool shown_ = false;
};

}  // namespace Zelqor::Ads
