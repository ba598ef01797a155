// The title screen's actions: play (on to the garage), rate the game, and leave.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace Zelqor::Menus {

class StartScreen : public Engine::ComponentOf<StartScreen> {
  public:
    // Set by the scene; no operation reads them: play always goes to "Garage".
    Engine::Ref<Engine::UI::Text> loadingText;
    std::string nextLevel = "Garage";

    // Loads the garage scene asynchronously once this frame is over.
    void NextLevel();
    // Opens the game's page in the app store; answers whether the address was handed on.
    bool RateUs();
    // Quits the application; it opens no other page.
    void MoreGames();

  private:
    Engine::Routine LoadGarageAtEndOfFrame();
};

}  // namespace Zelqor::Menus
