/*
 * Tests the minimap panel as a player uses it: opening it centres the camera on the player
 * vehicle, the buttons zoom in steps, and a drag on the surface pans. Each test calls Build, which
 * leaves the panel hidden, and then Open, which lets MinimapUI start and listen. Fingers reach
 * both the UI event system, which tells the surface that it is being dragged, and the gesture
 * recognizer, which reports the movement; panning needs both. Close stops the listening again.
 */
#include "map/minimap_ui.h"

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/map/map_fixture.h"

namespace Zelqor::Map {
namespace {

using Engine::Gestures::GestureEvent;
using Engine::Gestures::GestureState;
using MapTest::kFrame;
using MapTest::kOutsideSurface;
using MapTest::kSurfaceCentre;
using MapTest::Vec2;
using MapTest::Vec3;

// Both buttons lie to the right of the drag surface, which ends at x 840, so pressing them starts
// no drag. At 80 px high and 150 px apart they do not overlap either.
constexpr Vec2 kZoomIn{1100, 600};
constexpr Vec2 kZoomOut{1100, 450};

class Minimap : public ::testing::Test {
  protected:
    Engine::World world;
    MapTest::MapScene scene;
    MinimapUI* minimap = nullptr;
    Engine::UI::Button* zoomIn = nullptr;
    Engine::UI::Button* zoomOut = nullptr;
    Engine::Vehicle::VehicleController* vehicle = nullptr;
    // Keeps a reference to the world, which therefore has to be declared above it.
    MapTest::Finger finger{world, 0};

    // Called by each test instead of a SetUp, so that a test can choose the size the zoom starts
    // from.
    void Build(float orthographicSize = 150) {
        world.Build([&] {
            scene = MapTest::BuildMapScene(world, {0, 100, 0}, orthographicSize);
            zoomIn = &UITest::MakeImage(world, *scene.panel, "ZoomIn", {80, 80}, kZoomIn)
                          .AddComponent<Engine::UI::Button>();
            zoomOut = &UITest::MakeImage(world, *scene.panel, "ZoomOut", {80, 80}, kZoomOut)
                           .AddComponent<Engine::UI::Button>();
            // The panel is still hidden, so the component comes to life only at the first Open,
            // when the fields below have been assigned.
            minimap = &scene.panel->AddComponent<MinimapUI>();
            minimap->minimapCamera = scene.camera;
            minimap->target = scene.target;
            minimap->zoomInButton = zoomIn;
            minimap->zoomOutButton = zoomOut;
            minimap->gestureRecognizer = scene.gestures;
            minimap->recognizer = scene.pan;

            Engine::SceneObject& bus = world.CreateObject("Bus");
            // The bus stands at height 2 and the camera at 100, so a camera that took over the
            // whole position would be noticed.
            bus.transform.SetPosition({40, 2, -70});
            vehicle = &bus.AddComponent<Engine::Vehicle::VehicleController>();
        });
        Engine::Vehicle::PlayerVehicle::Set(vehicle);
    }

    void Open() { scene.panel->SetActive(true); }
    void Close() { scene.panel->SetActive(false); }
    float Size() const { return scene.camera->orthographicSize; }
    Vec3 CameraPosition() const { return scene.camera->Object().transform.Position(); }
    // Clicks at a place on the screen, so the event system decides whether the button reacts;
    // invoking onClick would get past interactable.
    void Press(Vec2 button) { Engine::UI::EventSystem::Of(world).Click(button); }
};

TEST_F(Minimap, OpeningCentresOnThePlayerVehicleKeepingHeightAndRotation) {
    Build();
    const Engine::Quat rotation = scene.camera->Object().transform.Rotation();
    Open();
    EXPECT_EQ(CameraPosition(), (Vec3{40, 100, -70}));
    EXPECT_EQ(scene.camera->Object().transform.Rotation(), rotation);

    Close();
    vehicle->Object().transform.SetPosition({-5, 0, 9});
    Open();
    EXPECT_EQ(CameraPosition(), (Vec3{-5, 100, 9})) << "every opening centres again";
}

TEST_F(Minimap, OpeningWithNoPlayerVehicleLeavesTheCameraWhereItIs) {
    Build();
    Engine::Vehicle::PlayerVehicle::Set(nullptr);
    Open();
    EXPECT_EQ(CameraPosition(), (Vec3{0, 100, 0}));
}

TEST_F(Minimap, ZoomStepsFrom150AndTheButtonsFollowTheLimits) {
    Build(150);
    Open();
    Press(kZoomIn);
    EXPECT_FLOAT_EQ(Size(), 125);
    EXPECT_TRUE(zoomIn->interactable);
    Press(kZoomIn);
    EXPECT_FLOAT_EQ(Size(), 100);
    EXPECT_FALSE(zoomIn->interactable) << "100 is not above the minimum";
    Press(kZoomIn);
    EXPECT_FLOAT_EQ(Size(), 100) << "a button that is not interactable does nothing";

    Press(kZoomOut);
    EXPECT_FLOAT_EQ(Size(), 125);
    EXPECT_TRUE(zoomIn->interactable);
    EXPECT_TRUE(zoomOut->interactable);
    // From 125 the presses give 150, 175, 200 and 225. All four count, so the button must still be
    // interactable at 200 and goes off only at 225.
    for (int i = 0; i < 4; ++i)
        Press(kZoomOut);
    EXPECT_FLOAT_EQ(Size(), 225);
    EXPECT_FALSE(zoomOut->interactable);
    EXPECT_TRUE(zoomIn->interactable);
}

TEST_F(Minimap, ZoomIsNotClampedOffTheSteps) {
    Build(110);
    Open();
    // 110 is above the minimum of 100, so the press is accepted and takes off the full step of 25.
    // The limit is tested only afterwards, to set the buttons.
    Press(kZoomIn);
    EXPECT_FLOAT_EQ(Size(), 85) << "below the minimum";
    EXPECT_FALSE(zoomIn->interactable);
    EXPECT_TRUE(zoomOut->interactable);
}

TEST_F(Minimap, ReopeningRestoresTheStartingSizeButNotTheButtons) {
    Build(150);
    Open();
    Press(kZoomIn);
    Press(kZoomIn);
    ASSERT_FLOAT_EQ(Size(), 100);
    Close();
    Open();
    EXPECT_FLOAT_EQ(Size(), 150);
    // The size is back at 150, where zooming in would be allowed, yet the button stays off:
    // opening restores the size only, and a zoom press works out the buttons again.
    EXPECT_FALSE(zoomIn->interactable) << "until the next zoom-out press";
    Press(kZoomOut);
    EXPECT_FLOAT_EQ(Size(), 175);
    EXPECT_TRUE(zoomIn->interactable);
}

TEST_F(Minimap, TheStartingSizeIsTakenWhenThePanelIsCreated) {
    Build(150);
    scene.camera->orthographicSize = 180;
    Open();
    EXPECT_FLOAT_EQ(Size(), 180) << "created hidden: created at its first opening";
    Close();
    // Changed after the first opening, so it no longer counts: the next opening puts back the 180
    // remembered then.
    scene.camera->orthographicSize = 60;
    Open();
    EXPECT_FLOAT_EQ(Size(), 180);
}

TEST_F(Minimap, ShowingSwitchesTheRecognizerOnAndHidingOff) {
    Build();
    auto& global = Engine::Gestures::GestureInput::Of(world).globalGesture;
    // Compared as a difference, so that listeners other than the panel do not matter.
    const size_t listeners = global.ListenerCount();
    Open();
    EXPECT_TRUE(scene.gestures->Object().ActiveSelf());
    EXPECT_TRUE(scene.gestures->Enabled());
    EXPECT_TRUE(scene.pan->Enabled());
    EXPECT_EQ(global.ListenerCount(), listeners + 1);

    Close();
    EXPECT_FALSE(scene.gestures->Object().ActiveSelf());
    EXPECT_FALSE(scene.gestures->Enabled());
    EXPECT_FALSE(scene.pan->Enabled());
    EXPECT_EQ(global.ListenerCount(), listeners);
}

TEST_F(Minimap, ADragOnTheSurfacePansEveryFrameUnboundedEvenHeldOrOutside) {
    Build();
    // The camera opens over the bus at x 40 and z -70, already outside both borders, so any
    // clamping would show at the first step.
    minimap->leftRightBorder = {-10, 10};
    minimap->upDownBorder = {-10, 10};
    Open();
    const Vec3 start = CameraPosition();
    finger.Down(kSurfaceCentre);
    finger.Move({kSurfaceCentre.x + 100, kSurfaceCentre.y});
    world.Step(kFrame);
    // The step is 2 units a frame whatever the length of the drag: 100 px here and 20 px further
    // down move the camera equally far.
    EXPECT_EQ(CameraPosition(), (start + Vec3{2, 0, 0}));

    world.StepFrames(9, kFrame);
    EXPECT_EQ(CameraPosition(), (start + Vec3{20, 0, 0})) << "a held finger keeps stepping";

    // Back towards the start but still right of it: the whole drag decides, not the last move.
    finger.Move({kSurfaceCentre.x + 20, kSurfaceCentre.y});
    world.Step(kFrame);
    EXPECT_EQ(CameraPosition(), (start + Vec3{22, 0, 0}));

    // Off the surface, up and to the right at 30°.
    finger.Move(MapTest::AtAngle(kSurfaceCentre, 30, 500));
    // At 30° both axes take the full step, so ten frames add 20 to x and 20 to z; screen up is
    // world z. The finger is then near (1073, 610), outside the surface.
    world.StepFrames(10, kFrame);
    EXPECT_EQ(CameraPosition(), (start + Vec3{42, 0, 20})) << "the borders bound nothing";

    finger.Up(MapTest::AtAngle(kSurfaceCentre, 30, 500));
    world.StepFrames(5, kFrame);
    EXPECT_EQ(CameraPosition(), (start + Vec3{42, 0, 20}));
}

TEST_F(Minimap, ADragThatBeganOffTheSurfaceMovesNothing) {
    Build();
    Open();
    const Vec3 start = CameraPosition();
    finger.Down(kOutsideSurface);
    // The finger ends in the middle of the surface, but the place where the drag began is what
    // counts.
    finger.Move(kSurfaceCentre);
    world.StepFrames(5, kFrame);
    finger.Up(kSurfaceCentre);
    world.Step(kFrame);
    EXPECT_EQ(CameraPosition(), start);
}

TEST_F(Minimap, AHiddenPanelHearsNoGestures) {
    Build();
    Open();
    Close();
    const Vec3 start = CameraPosition();
    // The surface still counts as dragged from before (hiding does not reset it), and the
    // recognizer's object is switched back on by someone else: the panel still does not listen.
    scene.target->OnBeginDrag({});
    scene.gestures->Object().SetActive(true);
    scene.gestures->SetEnabled(true);
    scene.pan->SetEnabled(true);
    // Finger 3 is given to the recognizer alone and not to the UI event system, so it produces
    // gestures without touching the surface's drag.
    Engine::Gestures::GestureInput::Of(world).Press(3, {100, 100});
    Engine::Gestures::GestureInput::Of(world).Move(3, {300, 100});
    world.StepFrames(3, kFrame);
    EXPECT_EQ(CameraPosition(), start);
}

TEST_F(Minimap, AnEndedGestureOnTheSurfaceLogsItsFingerCount) {
    Build();
    Open();
    Engine::LogCapture log;
    auto& global = Engine::Gestures::GestureInput::Of(world).globalGesture;
    // Built by hand with two fingers, so the logged count can be told from the single finger that
    // really touches the surface.
    GestureEvent ended{scene.pan, GestureState::Ended, {{1, {0, 0}, {50, 0}}, {2, {0, 0}, {0, 9}}}};

    global.Invoke(ended);
    EXPECT_TRUE(log.Texts().empty()) << "ignored: the surface is not being dragged";

    finger.Down(kSurfaceCentre);
    // The real finger is dragged downwards and no frame is stepped after it, so the move along x
    // checked below can only come from the event invoked by hand.
    finger.Move({kSurfaceCentre.x, kSurfaceCentre.y - 60});
    ASSERT_TRUE(scene.target->Dragging());
    const Vec3 before = CameraPosition();
    global.Invoke(ended);
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"2"});
    EXPECT_EQ(CameraPosition(), (before + Vec3{2, 0, 0})) << "the step is taken as well";

    global.Invoke(GestureEvent{scene.pan, GestureState::Executing, {{1, {0, 0}, {50, 0}}}});
    EXPECT_EQ(log.Texts().size(), 1u) << "only ended gestures are logged";
}

TEST_F(Minimap, DestroyedPanelLeavesTheButtonsHarmless) {
    Build();
    Open();
    // Destroys the component alone; the buttons, the panel and the camera stay. The clicks are
    // then invoked directly, so a handler left behind would run on a destroyed MinimapUI.
    world.DestroyImmediate(*minimap);
    zoomIn->onClick.Invoke();
    zoomOut->onClick.Invoke();
    EXPECT_FLOAT_EQ(Size(), 150);
}

}  // namespace
}  // namespace Zelqor::Map
