// Which of the player's devices drives: the keyboard, a gamepad or the screen's touch controls,
// for screens that show the controls of the device in hand (the first-drive hints).
//
// One per world, made on first use:
//   InputDevice device = InputInUse::Of(world).Current();
// The device the player last used stays current until another is used. After every frame's
// routines (before drawing) the module looks at what the player did in that frame:
//   1. a finger on the screen (a gesture touch with an id from 1; the windowed runtime numbers
//      fingers from 1 and gives the mouse 0) means Touch;
//   2. else a driving key held or pressed (arrows, W A S D, Space, I, C) means Keyboard;
//   3. else throttle, brake or handbrake on the player vehicle's input means Touch while the
//      mouse button is held (the on-screen pedals worked with a mouse) and Gamepad otherwise: no
//      key and no finger gave it, and the gamepad is the only other source the runtime merges.
// Before anything is used the keyboard counts, as on a desktop. Headless, an autopilot that
// fills the vehicle's input reads as a gamepad.
#pragma once

#include <cstdint>

#include "platform/core/world.h"

namespace Engine::Vehicle {

enum class InputDevice : int32_t { Keyboard = 0, Gamepad = 1, Touch = 2 };

class InputInUse : public Module {
  public:
    explicit InputInUse(World& world) : world_(world) {}

    static InputInUse& Of(World& world);

    InputDevice Current() const { return current_; }

    void AfterRoutines(float dt) override;

  private:
    World& world_;
    InputDevice current_ = InputDevice::Keyboard;
};

}  // namespace Engine::Vehicle
