// Gamepads through SDL's game-controller API, plugged in and out while the game runs: the left
// stick steers, the right trigger is the throttle, the left trigger brakes (and reverses), A is
// the handbrake and Y the camera. B and Back work as the back key (Escape), Start as well. The pad
// that leads is the one that rumbles.
#pragma once

#include <SDL.h>

#include <vector>

#include "platform/core/input.h"
#include "runtime/input/drive_controls.h"

namespace Engine::Runtime {

class Gamepads {
  public:
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Device and button events; button presses that stand for keys go into keys.
    void Handle(const SDL_Event& event, Input& keys);
    // The pads' state this frame (the first connected pad that is touched leads); presses are
    // taken.
    PadState Take();
    // Shakes the leading pad (both motors, strength 0..1) for seconds; pads without motors
    // ignore it.
    void Rumble(float strength, float seconds);

  private:
    std::vector<SDL_GameController*> pads_;
    SDL_GameController* lead_ = nullptr;
    int cameraPresses_ = 0;
    int leftShoulderPresses_ = 0, rightShoulderPresses_ = 0;
    bool ready_ = false;
};

}  // namespace Engine::Runtime
