// The device in use follows what the player last worked: a finger, a driving key, or pedals that
// neither gave (a gamepad).
#include "platform/vehicle/input_in_use.h"

#include <gtest/gtest.h>

#include "platform/gestures/gesture_input.h"
#include "platform/vehicle/vehicle_controller.h"

namespace {

using Engine::Key;
using Engine::Vehicle::InputDevice;
using Engine::Vehicle::InputInUse;

// The checks form one story: each starts from the device and the inputs the previous one left, so
// their order matters.
TEST(InputInUse, TheLastDeviceWorkedStaysCurrent) {
    Engine::World world;
    Engine::Vehicle::VehicleController* bus = nullptr;
    world.Build([&] {
        bus = &world.CreateObject("Bus").AddComponent<Engine::Vehicle::VehicleController>();
    });
    InputInUse& inUse = InputInUse::Of(world);
    auto& touches = Engine::Gestures::GestureInput::Of(world);
    auto step = [&] { world.Step(0.02f); };

    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Keyboard) << "before anything is used";

    // No key is down and no finger is on the screen, so only a gamepad can account for the
    // throttle.
    bus->input.throttle = 0.6f;
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Gamepad);

    world.Input().SetKey(Key::Left, true);
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Keyboard) << "a key explains the pedals";
    // Key and throttle are both let go, leaving the touch as the only input in the next step.
    world.Input().SetKey(Key::Left, false);
    bus->input.throttle = 0;

    touches.Press(1, {1200, 100});
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Touch);
    touches.Release(1, {1200, 100});
    step();
    // The first step takes in the release; this one has no input at all, and the device must still
    // not change.
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Touch) << "nothing worked since";

    world.Input().Tap(Key::I);
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Keyboard) << "a key tapped within one frame counts";

    // The on-screen pedals pressed with the mouse.
    touches.Press(0, {1200, 100});
    bus->input.brake = 1;
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Touch);
    // The brake stays at 1 after the pointer lifts, so nothing on screen explains it any more and
    // it counts as a gamepad's.
    touches.Release(0, {1200, 100});
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Gamepad);

    world.Input().SetKey(Key::Escape, true);
    bus->input.brake = 0;
    step();
    EXPECT_EQ(inUse.Current(), InputDevice::Gamepad) << "keys that do not drive do not count";
}

}  // namespace
