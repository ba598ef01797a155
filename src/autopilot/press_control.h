// Presses a control the way a player does: a press and release at the middle of its rectangle
// on the screen, through the UI event system, so that whatever covers the control takes the
// press instead.
#pragma once

#include "platform/core/world.h"
#include "platform/ui/button.h"

namespace Zelqor::Autopilot {

// False, and nothing pressed, when the button is switched off or not interactable.
bool PressControl(Engine::World& world, const Engine::UI::Button& button);

}  // namespace Zelqor::Autopilot
