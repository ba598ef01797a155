#include "platform/vehicle/input_in_use.h"

#include <algorithm>

#include "platform/gestures/gesture_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Engine::Vehicle {
namespace {

constexpr Key kDrivingKeys[] = {Key::Up, Key::Down, Key::Left,  Key::Right, Key::W, Key::A,
                                Key::S,  Key::D,    Key::Space, Key::I,     Key::C};

bool DrivingKeyUsed(const Input& input) {
    return std::any_of(std::begin(kDrivingKeys), std::end(kDrivingKeys),
                       [&](Key key) { return input.GetKey(key) || input.GetKeyDown(key); });
}

bool PedalsWorked(const DrivingInput& input) {
    return input.throttle > 0.0f || input.brake > 0.0f || input.handbrake > 0.0f;
}

}  // namespace

InputInUse& InputInUse::Of(World& world) {
    if (auto* inUse = world.GetModule<InputInUse>())
        return *inUse;
    // Made here, not while the frame loop runs over the modules.
    Gestures::GestureInput::Of(world);
    return world.AddModule<InputInUse>(world);
}

void InputInUse::AfterRoutines(float) {
    const auto* gestures = world_.GetModule<Gestures::GestureInput>();
    const std::vector<Gestures::Touch> none;
    const auto& touches = gestures ? gestures->Down() : none;
    const bool finger = std::any_of(touches.begin(), touches.end(),
                                    [](const Gestures::Touch& t) { return t.id >= 1; });
    const bool mouse = std::any_of(touches.begin(), touches.end(),
                                   [](const Gestures::Touch& t) { return t.id == 0; });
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
