// The menu's scene actions: switch to a scene behind a loading overlay, or leave.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/scene_object.h"

namespace Zelqor::Menus {

class MainMenu : public Engine::ComponentOf<MainMenu> {
  public:
    // The loading overlay shown while the next scene loads.
    Engine::Ref<Engine::SceneObject> Loading;

    // Shows Loading, then switches to the named scene during the next frame.
    void LoadLevel(std::string_view name);
    void Exit();
};

}  // namespace Zelqor::Menus
