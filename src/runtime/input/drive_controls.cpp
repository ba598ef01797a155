/*
 * Merges keyboard, gamepad and touch input into one DriveCommand per call. Pedals take the
 * strongest device and press counts add up, but steering has a single source: a stick outside its
 * dead zone first, then a held on-screen wheel, then the digital ramp. The ramp's position is the
 * one value kept between calls, so dt has to be the time since the last call.
 */
#include "runtime/input/drive_controls.h"

#include <algorithm>
#include <cmath>

namespace Engine::Runtime {

float DriveControls::ShapeStick(float x, StickFeel feel) {
    const float magnitude = std::fabs(x);
    const float deadZone = std::clamp(feel.deadZone, 0.0f, 0.9f);
    // Negated so that a NaN stick also ends here and gives 0.
    if (!(magnitude > deadZone))
        return 0;
    // Rescaled so that steering starts from 0 at the edge of the dead zone instead of jumping.
    // With the default feel, x = 0.56 gives 0.44 / 0.88 = 0.5, and the power 1.5 makes that about
    // 0.35. The clamp to 0.9 above keeps the divisor away from zero.
    const float past = std::min(1.0f, (magnitude - deadZone) / (1 - deadZone));
    return std::copysign(std::pow(past, std::max(1.0f, feel.response)), x);
}

float DriveControls::ReturnFactor(float speedKmh) {
    const float share = std::isfinite(speedKmh)
                            ? std::clamp(std::fabs(speedKmh) / kFullReturnKmh, 0.0f, 1.0f)
                            : 0.0f;
    // At 25 km/h the share is 0.5, so the wheel returns 0.6 + 2.4 * 0.5 = 1.8 times as fast as it
    // ramps out.
    return kStandstillReturn + (kFullReturn - kStandstillReturn) * share;
}

DriveCommand DriveControls::Update(const Input& keys, const PadState& pad, const TouchState& touch,
                                   float sensitivity, float speedKmh, StickFeel stickFeel,
                                   float dt) {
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
    c.leftIndicatorPresses =
        (keys.GetKeyDown(Key::Comma) ? 1 : 0) + (pad.connected ? pad.leftShoulderPresses : 0);
    c.rightIndicatorPresses =
        (keys.GetKeyDown(Key::Period) ? 1 : 0) + (pad.connected ? pad.rightShoulderPresses : 0);
    c.hazardPresses = keys.GetKeyDown(Key::X) ? 1 : 0;

    const bool left = keys.GetKey(Key::Left) || keys.GetKey(Key::A) || touch.steerLeft;
    const bool right = keys.GetKey(Key::Right) || keys.GetKey(Key::D) || touch.steerRight;
    // Left and right held together cancel to 0, which lets the wheel return.
    const float target = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
    // Back to the centre (a key let go, or the other way pressed) at the speed-dependent rate.
    const bool returning = target == 0 || target * digitalSteer_ < 0;
    // At sensitivity 1 the ramp out covers 1 / 0.45, about 2.2 a second; the return from 50 km/h
    // on is three times that, full lock to centre in 0.15 seconds.
    const float rate =
        sensitivity / kSteerRampSeconds * (returning ? ReturnFactor(speedKmh) : 1.0f);
    const float step = rate * std::max(0.0f, dt);
    // The min and max stop the ramp at the target, so a long frame cannot overshoot it.
    if (digitalSteer_ < target) {
        digitalSteer_ = std::min(target, digitalSteer_ + step);
    } else {
        digitalSteer_ = std::max(target, digitalSteer_ - step);
    }

    // The ramp above has already run, so digitalSteer_ follows the keys even while the stick or
    // the touch wheel decides the steering.
    const float stick = pad.connected ? ShapeStick(pad.stickX, stickFeel) : 0.0f;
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
