#include "runtime/input/drive_controls.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

float DriveControls::ShapeStick(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= kPadDeadZone)
        return 0;
    const float past = std::min(1.0f, (magnitude - kPadDeadZone) / (1 - kPadDeadZone));
    return std::copysign(std::pow(past, 1.5f), x);
}

DriveCommand DriveControls::Update(const Input& keys, const PadState& pad, const TouchState& touch,
                                   float sensitivity, float dt) {
    DriveCommand c;
    const bool keyThrottle = keys.GetKey(Key::Up) || keys.GetKey(Key::W);
    const bool keyBrake = keys.GetKey(Key::Down) || keys.GetKey(Key::S);
    c.throttle = std::max({keyThrottle ? 1.0f : 0.0f, touch.throttle ? 1.0f : 0.0f,
                           pad.connected ? std::clamp(pad.rightTrigger, 0.0f, 1.0f) : 0.0f});
    c.brake = std::max({keyBrake ? 1.0f : 0.0f, touch.brake ? 1.0f : 0.0f,
                        pad.connected ? std::clamp(pad.leftTrigger, 0.0f, 1.0f) : 0.0f});
    c.handbrake = keys.GetKey(Key::Space) || touch.handbrake || (pad.connected && pad.handbrake)
                      ? 1.0f
                      : 0.0f;
    c.enginePresses = keys.GetKeyDown(Key::I) ? 1 : 0;
    c.cameraPresses = (keys.GetKeyDown(Key::C) ? 1 : 0) + touch.cameraPresses +
                      (pad.connected ? pad.cameraPresses : 0);

    const bool left = keys.GetKey(Key::Left) || keys.GetKey(Key::A) || touch.steerLeft;
    const bool right = keys.GetKey(Key::Right) || keys.GetKey(Key::D) || touch.steerRight;
    const float target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Back to the centre twice as fast as out to the lock, as a wheel that is let go.
    const float rate = sensitivity / kSteerRampSeconds * (target == 0 ? 2.0f : 1.0f);
    const float step = rate * std::max(0.0f, dt);
    if (digitalSteer_ < target) {
        digitalSteer_ = std::min(target, digitalSteer_ + step);
    } else {
        digitalSteer_ = std::max(target, digitalSteer_ - step);
    }

    const float stick = pad.connected ? ShapeStick(pad.stickX) : 0.0f;
    if (stick != 0) {
        c.steer = std::clamp(stick * sensitivity, -1.0f, 1.0f);
    } else if (touch.wheelHeld) {
        c.steer = std::clamp(touch.wheel * sensitivity, -1.0f, 1.0f);
    } else {
        c.steer = digitalSteer_;
    }
    return c;
}

}  // namespace Engine::Runtime
