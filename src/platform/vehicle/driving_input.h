// What a driver asks of a vehicle: axes and button presses, free of any device. The windowed
// runtime fills the player vehicle's input from keyboard, gamepad and touch; an autopilot can
// fill it headless.
#pragma once

namespace Engine::Vehicle {

struct DrivingInput {
    // 0 released to 1 full.
    float throttle = 0.0f;
    // 0 released to 1 full; held at a standstill it drives backwards.
    float brake = 0.0f;
    // -1 full left to 1 full right.
    float steer = 0.0f;
    // 0 released to 1 full.
    float handbrake = 0.0f;
    // Presses since they were last taken: the vehicle takes the engine button (start or stop),
    // its driving camera the camera button (next mode).
    int enginePresses = 0;
    int cameraPresses = 0;
    // The indicator stalk and the hazard switch, which the vehicle's lamps take.
    int leftIndicatorPresses = 0;
    int rightIndicatorPresses = 0;
    int hazardPresses = 0;

    void PressEngine() { ++enginePresses; }
    void PressCamera() { ++cameraPresses; }
};

}  // namespace Engine::Vehicle
