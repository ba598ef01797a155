// The driver's controls from keyboard, gamepad and touch, and the mouse and fingers reaching the
// UI layer, all without a window.
#include <gtest/gtest.h>

#include <limits>

#include "platform/gestures/gesture_input.h"
#include "platform/ui/ui.h"
#include "runtime/input/drive_controls.h"
#include "runtime/input/pointer_router.h"
#include "runtime/touch/touch_controls.h"

namespace Engine::Runtime {
namespace {

TEST(RuntimeDriveControls, KeysRampTheSteeringAndPressTheButtons) {
    DriveControls controls;
    Input keys;
    keys.SetKey(Key::W, true);
    keys.SetKey(Key::D, true);
    keys.SetKey(Key::C, true);
    DriveCommand c = controls.Update(keys, {}, {}, 1.0f, 0, {}, 0.1f);
    EXPECT_FLOAT_EQ(c.throttle, 1);
    EXPECT_EQ(c.brake, 0);
    EXPECT_EQ(c.cameraPresses, 1);
    // A tenth of a second of a held key turns part of the way, not to full lock.
    EXPECT_NEAR(c.steer, 0.1f / DriveControls::kSteerRampSeconds, 1e-5f);
    keys.EndFrame();
    for (int i = 0; i < 10; ++i)
        c = controls.Update(keys, {}, {}, 1.0f, 0, {}, 0.1f);
    EXPECT_FLOAT_EQ(c.steer, 1);
    EXPECT_EQ(c.cameraPresses, 0);  // only the frame the key went down
    // Let go at town speed: back to the centre faster than it went out; doubled sensitivity
    // doubles both.
    keys.SetKey(Key::D, false);
    c = controls.Update(keys, {}, {}, 2.0f, 60, {}, 0.02f);
    EXPECT_NEAR(c.steer,
                1 - 2 * DriveControls::kFullReturn * 0.02f / DriveControls::kSteerRampSeconds,
                1e-5f);
    for (int i = 0; i < 20; ++i)
        c = controls.Update(keys, {}, {}, 1.0f, 60, {}, 0.02f);
    EXPECT_EQ(c.steer, 0);
    keys.SetKey(Key::W, false);
    keys.SetKey(Key::Down, true);
    keys.SetKey(Key::Space, true);
    keys.SetKey(Key::I, true);
    c = controls.Update(keys, {}, {}, 1.0f, 0, {}, 0.1f);
    EXPECT_EQ(c.throttle, 0);
    EXPECT_FLOAT_EQ(c.brake, 1);
    EXPECT_FLOAT_EQ(c.handbrake, 1);
    EXPECT_EQ(c.enginePresses, 1);
}

// Seconds for the wheel to come back from full lock once the key is let go.
float SecondsToCentre(float speedKmh) {
    DriveControls controls;
    Input keys;
    keys.SetKey(Key::Right, true);
    for (int i = 0; i < 60; ++i)
        controls.Update(keys, {}, {}, 1.0f, speedKmh, {}, 1 / 60.0f);
    keys.SetKey(Key::Right, false);
    float seconds = 0;
    while (controls.Update(keys, {}, {}, 1.0f, speedKmh, {}, 1 / 60.0f).steer > 0 && seconds < 5)
        seconds += 1 / 60.0f;
    return seconds;
}

TEST(RuntimeDriveControls, TheWheelReturnsToTheCentreFasterTheFasterTheBusGoes) {
    const float standing = SecondsToCentre(0);
    const float walking = SecondsToCentre(10);
    const float town = SecondsToCentre(50);
    // At a standstill slower than it went out to the lock; at town speed three times faster.
    EXPECT_NEAR(standing, DriveControls::kSteerRampSeconds / DriveControls::kStandstillReturn,
                0.03f);
    EXPECT_LT(walking, standing);
    EXPECT_LT(town, walking);
    EXPECT_NEAR(town, DriveControls::kSteerRampSeconds / DriveControls::kFullReturn, 0.03f);
    EXPECT_NEAR(SecondsToCentre(120), town, 1e-4f) << "no faster past town speed";
    EXPECT_NEAR(SecondsToCentre(-50), town, 1e-4f) << "reversing counts as speed";
    // Pressing the other way passes the centre at the return rate, then ramps out.
    DriveControls controls;
    Input keys;
    keys.SetKey(Key::Right, true);
    for (int i = 0; i < 60; ++i)
        controls.Update(keys, {}, {}, 1.0f, 50, {}, 1 / 60.0f);
    keys.SetKey(Key::Right, false);
    keys.SetKey(Key::Left, true);
    const float after = controls.Update(keys, {}, {}, 1.0f, 50, {}, 0.05f).steer;
    EXPECT_NEAR(after, 1 - DriveControls::kFullReturn * 0.05f / DriveControls::kSteerRampSeconds,
                1e-5f);
}

TEST(RuntimeDriveControls, TheStickHasThePlayersDeadZoneAndResponse) {
    struct Case {
        float x;
        StickFeel feel;
        float steer;
    };
    const Case cases[] = {
        {0.10f, {0.12f, 1.5f}, 0},                                    // inside the dead zone
        {0.10f, {0.05f, 1.0f}, (0.10f - 0.05f) / 0.95f},              // past a small one
        {0.56f, {0.12f, 1.0f}, 0.5f},                                 // linear: half way
        {0.56f, {0.12f, 2.0f}, 0.25f},                                // fine centre
        {-0.56f, {0.12f, 2.0f}, -0.25f},                              // either way
        {1.0f, {0.25f, 2.2f}, 1.0f},                                  // the lock is the lock
        {0.3f, {0.30f, 1.5f}, 0},                                     // the edge is still dead
        {std::numeric_limits<float>::quiet_NaN(), {0.12f, 1.5f}, 0},  // a broken reading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_NEAR(DriveControls::ShapeStick(c.x, c.feel), c.steer, 1e-5f);
    }
}

TEST(RuntimeDriveControls, GamepadAndTouchSteerAndPedal) {
    DriveControls controls;
    const Input keys;
    PadState pad;
    pad.connected = true;
    pad.stickX = 0.08f;  // inside the dead zone
    pad.rightTrigger = 0.6f;
    pad.handbrake = true;
    pad.cameraPresses = 1;
    DriveCommand c = controls.Update(keys, pad, {}, 1.0f, 0, {}, 1 / 60.0f);
    EXPECT_EQ(c.steer, 0);
    EXPECT_FLOAT_EQ(c.throttle, 0.6f);
    EXPECT_FLOAT_EQ(c.handbrake, 1);
    EXPECT_EQ(c.cameraPresses, 1);
    pad.stickX = -1;
    EXPECT_FLOAT_EQ(controls.Update(keys, pad, {}, 1.0f, 0, {}, 1 / 60.0f).steer, -1);
    pad.stickX = 0.5f;
    const float half = controls.Update(keys, pad, {}, 1.0f, 0, {}, 1 / 60.0f).steer;
    EXPECT_GT(half, 0);
    EXPECT_LT(half, 0.5f);  // small moves steer finely
    EXPECT_NEAR(controls.Update(keys, pad, {}, 2.0f, 0, {}, 1 / 60.0f).steer, 2 * half, 1e-5f);
    // A pad that was unplugged counts for nothing, whatever it last said.
    pad.connected = false;
    EXPECT_EQ(controls.Update(keys, pad, {}, 1.0f, 0, {}, 1 / 60.0f).throttle, 0);

    TouchState touch;
    touch.wheelHeld = true;
    touch.wheel = -0.4f;
    touch.brake = true;
    c = controls.Update(keys, {}, touch, 1.0f, 0, {}, 1 / 60.0f);
    EXPECT_FLOAT_EQ(c.steer, -0.4f);
    EXPECT_FLOAT_EQ(c.brake, 1);
}

class RuntimeTouch : public ::testing::Test {
  protected:
    void SetUp() override {
        world.App().SetResolution({1280, 720});
        controls = &BuildTouchControls(world);
        world.Step(1 / 60.0f);
    }
    // Screen centre (y up) of a control, wherever the layout put it.
    Vec2 CentreOf(const Ref<TouchHold>& hold) {
        const Vec3 p = hold->Object().transform.Position();
        return {p.x, p.y};
    }

    World world;
    TouchControls* controls = nullptr;
};

TEST_F(RuntimeTouch, FingersHoldThePedalsAndSteerButtonsTogether) {
    UI::EventSystem& events = UI::EventSystem::Of(world);
    // Hidden, they take nothing.
    events.PointerDown(CentreOf(controls->throttle), 1);
    EXPECT_FALSE(controls->Take().throttle);
    events.PointerUp(CentreOf(controls->throttle), 1);

    controls->Show(true, TouchLayout::Buttons);
    world.Step(1 / 60.0f);
    const Vec2 throttle = CentreOf(controls->throttle);
    const Vec2 left = CentreOf(controls->left);
    // Both the left of the screen and the right of the 1280x720 layout.
    EXPECT_LT(left.x, 400);
    EXPECT_GT(throttle.x, 1000);
    events.PointerDown(throttle, 1);
    events.PointerDown(left, 2);
    TouchState s = controls->Take();
    EXPECT_TRUE(s.throttle);
    EXPECT_TRUE(s.steerLeft);
    EXPECT_FALSE(s.brake);
    // Sliding off the pedal keeps it held until the finger lifts.
    events.PointerMove(throttle + Vec2{0, 200}, 1);
    EXPECT_TRUE(controls->Take().throttle);
    events.PointerUp(throttle + Vec2{0, 200}, 1);
    s = controls->Take();
    EXPECT_FALSE(s.throttle);
    EXPECT_TRUE(s.steerLeft);
    // Hiding lets go of everything.
    controls->Show(false, TouchLayout::Buttons);
    EXPECT_FALSE(controls->Take().steerLeft);
}

TEST_F(RuntimeTouch, TheWheelTurnsWithTheFingerAndSpringsBack) {
    controls->Show(true, TouchLayout::Wheel);
    world.Step(1 / 60.0f);
    EXPECT_FALSE(controls->left->IsActiveAndEnabled());
    TouchWheel& wheel = *controls->wheel;
    const Vec3 c = wheel.Object().transform.Position();
    UI::EventSystem& events = UI::EventSystem::Of(world);
    // Grab the top of the wheel and drag it a quarter turn clockwise, to its right side.
    events.PointerDown({c.x, c.y + 80}, 1);
    events.PointerMove({c.x + 60, c.y + 60}, 1);
    events.PointerMove({c.x + 80, c.y}, 1);
    TouchState s = controls->Take();
    EXPECT_TRUE(s.wheelHeld);
    EXPECT_NEAR(s.wheel, 90 / wheel.maxTurn, 0.02f);
    events.PointerUp({c.x + 80, c.y}, 1);
    world.StepSeconds(0.5f);
    EXPECT_EQ(wheel.turn, 0);
    EXPECT_FALSE(controls->Take().wheelHeld);
}

TEST_F(RuntimeTouch, CameraAndMapButtonsPress) {
    controls->Show(true, TouchLayout::Buttons);
    world.Step(1 / 60.0f);
    UI::EventSystem& events = UI::EventSystem::Of(world);
    SceneObject* camera = nullptr;
    SceneObject* map = nullptr;
    for (SceneObject* o : controls->pedalsGroup->Children()) {
        if (o->Name() == "Camera")
            camera = o;
        if (o->Name() == "Map")
            map = o;
    }
    ASSERT_TRUE(camera && map);
    auto centre = [](SceneObject* o) {
        const Vec3 p = o->transform.Position();
        return Vec2{p.x, p.y};
    };
    events.Click(centre(camera), 3);
    EXPECT_EQ(controls->Take().cameraPresses, 1);
    EXPECT_EQ(controls->Take().cameraPresses, 0);
    events.Click(centre(map), 3);
    EXPECT_TRUE(world.Input().GetKeyDown(Key::M));
}

TEST(RuntimePointerRouter, MouseAndFingersReachTheTopMostControl) {
    World world;
    world.App().SetResolution({1280, 720});
    int clicks = 0, clickSounds = 0;
    UI::Button* button = nullptr;
    world.Build([&] {
        SceneObject& root = UI::CreateUIObject(world, "Menu", nullptr);
        root.AddComponent<UI::Canvas>();
        // A button at the window's top left: 100..300 across, 50..130 down.
        SceneObject& play =
            UI::CreateUIObject(world, "Play", &root, {200, 80}, {200 - 640, 720 - 90 - 360});
        play.AddComponent<UI::Image>();
        button = &play.AddComponent<UI::Button>();
        button->onClick.AddListener([&] { ++clicks; });
    });
    world.Step(1 / 60.0f);
    PointerRouter router(world);
    router.SetWindowHeight(720);
    router.onButtonClicked = [&] { ++clickSounds; };
    router.MouseMove({150, 100});
    EXPECT_EQ(button->State(), UI::SelectionState::Highlighted);
    router.MouseButton(true, {150, 100});
    router.MouseButton(false, {150, 100});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickSounds, 1);
    // A drag that begins on the button does not press it, and makes no click sound.
    router.MouseButton(true, {150, 100});
    router.MouseMove({400, 400});
    router.MouseButton(false, {400, 400});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(clickSounds, 1);
    // A finger tap counts too, and the gesture recognizer sees the finger while it is down.
    router.FingerDown(77, {250, 90});
    EXPECT_EQ(Gestures::GestureInput::Of(world).Down().size(), 1u);
    router.FingerUp(77, {250, 90});
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(router.TouchSeen());
    EXPECT_TRUE(Gestures::GestureInput::Of(world).Down().empty());
    EXPECT_EQ(clickSounds, 2);
    // A non-interactable button takes no click and makes no sound.
    button->interactable = false;
    router.FingerDown(78, {250, 90});
    router.FingerUp(78, {250, 90});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(clickSounds, 2);
}

TEST(RuntimePointerRouter, EachFingerHasItsOwnPointerWhileDown) {
    World world;
    PointerRouter router(world);
    router.SetWindowHeight(720);
    router.FingerDown(1001, {100, 100});
    router.FingerDown(1002, {900, 100});
    EXPECT_EQ(router.FingersDown(), 2);
    const UI::EventSystem& events = UI::EventSystem::Of(world);
    ASSERT_NE(events.Pointer(1), nullptr);
    ASSERT_NE(events.Pointer(2), nullptr);
    EXPECT_FLOAT_EQ(events.Pointer(2)->position.x, 900);
    EXPECT_FLOAT_EQ(events.Pointer(2)->position.y, 620);  // turned to y up
    router.FingerUp(1001, {100, 100});
    // The freed number goes to the next finger.
    router.FingerDown(1003, {500, 500});
    EXPECT_FLOAT_EQ(events.Pointer(1)->position.x, 500);
    router.FingerMove(4242, {1, 1});  // unknown fingers are ignored
    EXPECT_EQ(router.FingersDown(), 2);
}

}  // namespace
}  // namespace Engine::Runtime
