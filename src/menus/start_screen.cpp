/*
 * Forwards the title screen's actions to the scene loader and the application. The garage load
 * runs as a routine, so NextLevel returns before the load has been requested.
 */
#include "menus/start_screen.h"

#include "menus/store_listing.h"
#include "platform/core/world.h"

namespace Zelqor::Menus {

void StartScreen::NextLevel() {
    StartRoutine(LoadGarageAtEndOfFrame());
}

Engine::Routine StartScreen::LoadGarageAtEndOfFrame() {
    co_await Engine::Wait::EndOfFrame();
    GetWorld().Scenes().LoadSceneAsync("Garage");
}

bool StartScreen::RateUs() {
    return GetWorld().App().OpenURL(StoreListingAddress(GetWorld().App().PackageIdentifier()));
}

void StartScreen::MoreGames() {
    GetWorld().App().Quit();
}

}  // namespace Zelqor::Menus
