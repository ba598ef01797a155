// Placed on an object with a button: each time the object is shown, the button is made
// non-interactive once the stored legacy level ("TruckLevelID") is the controller's last level or
// beyond. It never makes the button interactive again.
#pragma once

#include "platform/core/component.h"

namespace Zelqor::Game {

class DisableButtonWhenLevelsComplete
    : public Engine::ComponentOf<DisableButtonWhenLevelsComplete, Engine::Behaviour> {
  protected:
    void OnEnabled() override;
};

}  // namespace Zelqor::Game
