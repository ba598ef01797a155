// The autopilot in the menus: presses one control once, a moment after its scene opened (the
// title's play), or walks the garage to the first vehicle the player owns and drives it.
// Both wait on real time, which runs while a panel has stopped game time.
#pragma once

#include "economy/vehicle_select.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"

namespace Zelqor::Autopilot {

class MenuPilot : public Engine::ComponentOf<MenuPilot> {
  public:
    Engine::Ref<Engine::UI::Button> button;
    // Real seconds after the scene opened.
    float delay = 1.0f;

    void OnFrame() override;

  private:
    float waited_ = 0;
    bool pressed_ = false;
};

class GaragePilot : public Engine::ComponentOf<GaragePilot> {
  public:
    Engine::Ref<Economy::VehicleSelect> garage;
    Engine::Ref<Engine::UI::Button> nextButton;
    Engine::Ref<Engine::UI::Button> driveButton;
    // Real seconds between two presses.
    float pause = 0.5f;

    void OnFrame() override;

  private:
    float waited_ = 0;
    bool driving_ = false;
};

}  // namespace Zelqor::Autopilot
