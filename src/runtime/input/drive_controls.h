// The driver's controls from every device, merged into one command for the player's vehicle:
// keyboard (arrows or WASD, Space handbrake, C camera, I engine), gamepad and the on-screen touch
// controls. Digital steering ramps in and out so that a tap of a key is a touch of the wheel; the
// steering sensitivity setting speeds the ramp up or slows it down and scales analogue steering.
#pragma once

#include "platform/core/input.h"

namespace Engine::Runtime {

struct DriveCommand {
    float throttle = 0;   // 0..1
    float brake = 0;      // 0..1; held at a standstill it drives backwards
    float steer = 0;      // -1 left .. 1 right
    float handbrake = 0;  // 0..1
    int enginePresses = 0;
    int cameraPresses = 0;
};

struct PadState {
    bool connected = false;
    float stickX = 0;                         // -1..1, raw
    float rightTrigger = 0, leftTrigger = 0;  // 0..1
    bool handbrake = false;
    int cameraPresses = 0;
};

struct TouchState {
    bool steerLeft = false, steerRight = false;
    // The steering wheel's turn, -1..1, while a finger holds it.
    bool wheelHeld = false;
    float wheel = 0;
    bool throttle = false, brake = false, handbrake = false;
    int cameraPresses = 0;
};

class DriveControls {
  public:
    // Seconds for digital steering to go from centre to full lock at sensitivity 1.
    static constexpr float kSteerRampSeconds = 0.45f;
    static constexpr float kPadDeadZone = 0.12f;

    DriveCommand Update(const Input& keys, const PadState& pad, const TouchState& touch,
                        float sensitivity, float dt);

    // The stick's position past the dead zone, eased so that small moves steer finely.
    static float ShapeStick(float x);

  private:
    float digitalSteer_ = 0;
};

}  // namespace Engine::Runtime
