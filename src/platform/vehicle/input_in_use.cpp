/*
 * Decides which device the player is using by weighing evidence in a fixed order: touches from the
 * gesture input, then the driving keys, then the pedals of the player vehicle. The first match
 * settles it and the later ones are not looked at. With no match the previous answer stands, which
 * is what makes the choice stick between uses.
 */
#include "platform/vehicle/input_in_use.h"

#include <algorithm>

#include "platform/gestures/gesture_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Engine::Vehicle {
namespace {

// Comma, Period and X count here too, beside the keys the header names.
constexpr Key kDrivingKeys[] = {Key::Up, Key::Down,  Key::Left,   Key::Right, Key::W,
                                Key::A,  Key::S,     Key::D,      Key::Space, Key::I,
                                Key::C,  Key::Comma, Key::Period, Key::X};

bool DrivingKeyUsed(const Input& input) {
    return std::any_of(std::begin(kDrivingKeys), std::end(kDrivingKeys),
                       [&](Key key) { return input.GetKey(key) || input.GetKeyDown(key); });
}

// Steering is not looked at, so an input that only steers leaves the current device as it was.
bool PedalsWorked(const DrivingInput& input) {
    return input.throttle > 0.0f || input.brake > 0.0f || input.handbrake > 0.0f;
}

}  // namespace

InputInUse& InputInUse::Of(World& world) {
    if (auto* inUse = world.GetModule<InputInUse>())
        return *inUse;
    // The gesture input is made now if there is none: AfterRoutines runs while the world walks
    // its modules and must not add one.
    Gestures::GestureInput::Of(world);
    return world.AddModule<InputInUse>(world);
}

// Looks the gesture input up with GetModule, since Of could add a module here; without one, no
// touch counts.
void InputInUse::AfterRoutines(float) {
    bool finger = false, mouse = false;
    if (const auto* gestures = world_.GetModule<Gestures::GestureInput>()) {
        for (const Gestures::Touch& touch : gestures->Down()) {
            finger = finger || touch.id >= 1;
            mouse = mouse || touch.id == 0;
        }
    }
    // 1.
    if (finger) {
        current_ = InputDevice::Touch;
        return;
    }
    // 2.
    if (DrivingKeyUsed(world_.Input())) {
        current_ = InputDevice::Keyboard;
        return;
    }
    // 3.
    const VehicleController* vehicle = PlayerVehicle::Current();
    if (vehicle && PedalsWorked(vehicle->input))
        current_ = mouse ? InputDevice::Touch : InputDevice::Gamepad;
}

}  // namespace Engine::Vehicle
