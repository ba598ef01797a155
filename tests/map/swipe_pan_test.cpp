/*
 * Tests panning a camera by a finger drag. PanStep takes the angle from where the first finger
 * started to where it is now, snaps it to one of eight directions and moves the camera by the
 * given step in x and z, leaving y alone. It acts only while the GestureTarget reports a drag, so
 * a test calls OnBeginDrag first or gets a refusal. The last test drives that target with a
 * simulated finger to show when the flag turns on and off.
 */
#include "map/swipe_pan.h"

#include <gtest/gtest.h>

#include "map/gesture_target.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "tests/map/map_fixture.h"

namespace Zelqor::Map {
namespace {

using Engine::Gestures::GestureEvent;
using Engine::Gestures::GestureState;
using MapTest::Vec2;
using MapTest::Vec3;

// Carries one finger, with id 0, and both ends of its drag; the direction comes from that whole
// span, not from the latest movement.
GestureEvent Drag(Vec2 start, Vec2 now, GestureState state = GestureState::Executing) {
    return GestureEvent{nullptr, state, {{0, start, now}}};
}

class SwipePan : public ::testing::Test {
  protected:
    Engine::World world;
    // Both components are created through world in their initialisers, so world has to stay
    // declared above them.
    GestureTarget& target = world.CreateObject("Surface").AddComponent<GestureTarget>();
    Engine::Camera& camera = world.CreateObject("Camera").AddComponent<Engine::Camera>();

    void SetUp() override { camera.Object().transform.SetPosition({10, 80, -5}); }
    Vec3 Position() const { return camera.Object().transform.Position(); }
};

struct Case {
    const char* name;
    double degrees;
    Vec3 offset;
};

TEST_F(SwipePan, StepsByTheSectorOfTheWholeDragKeepingTheHeight) {
    // Sectors are 45 degrees wide and centred on multiples of 45. Right owns both of its edges,
    // 337.5 and 22.5, while 67.5 and 292.5 fall to the sector with the smaller angle.
    const Case cases[] = {
        {"right", 0, {1, 0, 0}},
        {"boundary 22.5 belongs to right", 22.5, {1, 0, 0}},
        {"30 is upper right", 30, {1, 0, 1}},
        {"upper right", 45, {1, 0, 1}},
        {"boundary 67.5 belongs to upper right", 67.5, {1, 0, 1}},
        {"just past 67.5 is up", 67.6, {0, 0, 1}},
        {"up", 90, {0, 0, 1}},
        {"upper left", 135, {-1, 0, 1}},
        {"left", 180, {-1, 0, 0}},
        {"lower left", 225, {-1, 0, -1}},
        {"down", 270, {0, 0, -1}},
        {"boundary 292.5 belongs to down", 292.5, {0, 0, -1}},
        {"lower right", 315, {1, 0, -1}},
        {"boundary 337.5 belongs to right", 337.5, {1, 0, 0}},
        {"just below 337.5 is lower right", 337.4, {1, 0, -1}},
    };
    target.OnBeginDrag({});
    const Vec2 start{300, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The camera keeps moving from case to case, so each one is measured from its own starting
        // point. Steps of 2.5 from 10, 80 and -5 are exact in binary, so the differences carry no
        // rounding.
        const Vec3 before = Position();
        ASSERT_TRUE(
            PanStep(Drag(start, MapTest::AtAngle(start, c.degrees, 150)), target, camera, 2.5f));
        const Vec3 moved = Position() - before;
        EXPECT_FLOAT_EQ(moved.x, c.offset.x * 2.5f);
        EXPECT_FLOAT_EQ(moved.y, 0.0f);
        EXPECT_FLOAT_EQ(moved.z, c.offset.z * 2.5f);
    }
}

TEST_F(SwipePan, AZeroDragStepsRightAndDiagonalsAreNotNormalised) {
    target.OnBeginDrag({});
    // No movement gives angle 0, which lies in the right sector: x goes from 10 to 12.
    PanStep(Drag({50, 50}, {50, 50}), target, camera, 2);
    EXPECT_EQ(Position(), (Vec3{12, 80, -5}));
    // A drag of (10, 10) is 45 degrees, so x and z each take the full step of 2: 12 to 14 and -5
    // to -3.
    PanStep(Drag({50, 50}, {60, 60}), target, camera, 2);
    EXPECT_EQ(Position(), (Vec3{14, 80, -3}))
        << "a diagonal step is (2, 0, 2), not (1.41, 0, 1.41)";
}

TEST_F(SwipePan, TheFirstFingerDecides) {
    target.OnBeginDrag({});
    GestureEvent event = Drag({100, 100}, {160, 100});
    // The second finger drags straight up; if it counted, z would leave -5.
    event.fingers.push_back({1, {500, 500}, {500, 700}});
    PanStep(event, target, camera, 2);
    EXPECT_EQ(Position(), (Vec3{12, 80, -5}));
}

TEST_F(SwipePan, IgnoresEventsUnlessTheSurfaceIsBeingDragged) {
    EXPECT_FALSE(PanStep(Drag({0, 0}, {100, 0}), target, camera, 2)) << "never dragged";
    target.OnBeginDrag({});
    target.OnEndDrag({});
    EXPECT_FALSE(PanStep(Drag({0, 0}, {100, 0}), target, camera, 2)) << "drag over";
    // Dragging is on again, so the refusal below can only come from the missing finger.
    target.OnBeginDrag({});
    EXPECT_FALSE(PanStep(GestureEvent{}, target, camera, 2)) << "no finger, no direction";
    EXPECT_EQ(Position(), (Vec3{10, 80, -5}));
}

TEST(GestureTarget, DraggingOnlyBetweenBeginAndEndOnTheSurfaceEvenWhenHidden) {
    Engine::World world;
    MapTest::MapScene scene;
    world.Build([&] { scene = MapTest::BuildMapScene(world); });
    scene.panel->SetActive(true);
    MapTest::Finger finger(world, 0);
    EXPECT_FALSE(scene.target->Dragging());

    finger.Down(MapTest::kOutsideSurface);
    finger.Move(MapTest::kSurfaceCentre);
    EXPECT_FALSE(scene.target->Dragging()) << "began outside, moved across";
    finger.Up(MapTest::kSurfaceCentre);

    finger.Down(MapTest::kSurfaceCentre);
    EXPECT_FALSE(scene.target->Dragging()) << "a press is not yet a drag";
    finger.Move(MapTest::kOutsideSurface);
    EXPECT_TRUE(scene.target->Dragging()) << "began on the surface, goes on outside it";
    finger.Up(MapTest::kOutsideSurface);
    EXPECT_FALSE(scene.target->Dragging());

    finger.Down(MapTest::kSurfaceCentre);
    finger.Move({700, 360});
    // The panel goes away in the middle of a drag, so the release that follows no longer ends it
    // and the flag stays set.
    scene.panel->SetActive(false);
    finger.Up({700, 360});
    EXPECT_TRUE(scene.target->Dragging()) << "hiding the panel does not reset it";
}

}  // namespace
}  // namespace Zelqor::Map
