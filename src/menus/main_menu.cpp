/*
 * Turns the loading overlay on before requesting a scene by name, and quits the application.
 */
#include "menus/main_menu.h"

#include "platform/core/world.h"

namespace Zelqor::Menus {

void MainMenu::LoadLevel(std::string_view name) {
    if (Loading)
        Loading->SetActive(true);
    GetWorld().Scenes().LoadScene(name);
}

void MainMenu::Exit() {
    GetWorld().App().Quit();
}

}  // namespace Zelqor::Menus
