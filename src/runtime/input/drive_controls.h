// The driver's controls from every device, merged into one command for the player's vehicle:
// keyboard (arrows or WASD, Space handbrake, C camera, I engine, comma and full stop the
// indicators, X the hazard lights), gamepad (the shoulders the indicators) and the on-screen touch
// controls. Digital steering ramps in and out so that a tap of a key is a touch of the wheel; the
// steering sensitivity setting speeds the ramp up or slows it down and scales analogue steering.
// Let go, the wheel returns to the centre at a rate that grows with speed, as a real one does:
// slowly at a standstill, briskly at town speed. The gamepad's stick has the player's dead zone
// and response curve.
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
    int leftIndicatorPresses = 0;
    int rightIndicatorPresses = 0;
    int hazardPresses = 0;
};

struct PadState {
    bool connected = false;
    float stickX = 0;                         // -1..1, raw
    float rightTrigger = 0, leftTrigger = 0;  // 0..1
    bool handbrake = false;
    int cameraPresses = 0;
    // The shoulder buttons work the indicator stalk.
    int leftShoulderPresses = 0, rightShoulderPresses = 0;
};

struct TouchState {
    bool steerLeft = false, steerRight = false;
    // The steering wheel's turn, -1..1, while a finger holds it.
    bool wheelHeld = false;
    float wheel = 0;
    bool throttle = false, brake = false, handbrake = false;
    int cameraPresses = 0;
};

// The stick as the player set it up.
struct StickFeel {
    float deadZone = 0.12f;
    // Past the dead zone, the travel to this power (1 is linear).
    float response = 1.5f;
};

class DriveControls {
  public:
    // Seconds for digital steering to go from centre to full lock at sensitivity 1.
    static constexpr float kSteerRampSeconds = 0.45f;
    // A touch of the stick this far counts as the pad being used (it leads the other pads).
    static constexpr float kPadTouched = 0.12f;
    // The return to the centre against the ramp out: slower at a standstill, and up to this
    // much faster from kFullReturnKmh on.
    static constexpr float kStandstillReturn = 0.6f, kFullReturn = 3.0f, kFullReturnKmh = 50;

    DriveCommand Update(const Input& keys, const PadState& pad, const TouchState& touch,
                        float sensitivity, float speedKmh, StickFeel stick, float dt);

    // The stick's position past the dead zone, shaped by the response curve.
    static float ShapeStick(float x, StickFeel feel);
    // How many times faster than the ramp out the wheel returns to the centre at this speed.
    static float ReturnFactor(float speedKmh);

  private:
    float digitalSteer_ = 0;
};

}  // namespace Engine::Runtime
