/*
 * Adds up unscaled frame time and, once the wait is over, calls PressControl until it returns true
 * for the final button.
 */
#include "autopilot/menu_pilot.h"

#include <string>

#include "autopilot/press_control.h"
#include "platform/core/world.h"

namespace Zelqor::Autopilot {

void MenuPilot::OnFrame() {
    waited_ += Time().unscaledDeltaTime;
    if (pressed_ || waited_ < delay || !button)
        return;
    pressed_ = PressControl(GetWorld(), *button);
}

void GaragePilot::OnFrame() {
    waited_ += Time().unscaledDeltaTime;
    if (driving_ || waited_ < pause || !garage)
        return;
    // Restarted before either press, so a refused drive press waits another pause.
    waited_ = 0;
    if (garage->IsOwned() && driveButton)
        driving_ = PressControl(GetWorld(), *driveButton);
    else if (nextButton)
        PressControl(GetWorld(), *nextButton);
}

}  // namespace Zelqor::Autopilot
