/*
 * Compares the active scene's name by case-sensitive substring, once, on the object's first frame.
 */
#include "menus/menu_camera.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Zelqor::Menus {

void MenuCamera::OnFirstFrame() {
    if (GetWorld().Scenes().ActiveSceneName().find("Garage") != std::string::npos)
        Object().SetActive(false);
}

}  // namespace Zelqor::Menus
