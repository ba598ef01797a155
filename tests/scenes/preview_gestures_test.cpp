// The trip preview's drag: its own recognizer feeds it, and another recognizer that is on at the
// same time (the minimap's, when the map was open as the bus parked) adds nothing to it.
#include "scenes/kit/build/preview_gestures.h"

#include <gtest/gtest.h>

#include "map/pick_level_ui.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"
#include "tests/hud/hud_fixture.h"
#include "tests/map/map_fixture.h"

namespace {

using MapTest::kFrame;
using MapTest::kSurfaceCentre;
using MapTest::Vec3;

class PreviewDrag : public ::testing::Test {
  protected:
    HudTest::ScopedMemoryPrefs prefs;
    Engine::World world;
    MapTest::MapScene scene;
    Engine::Gestures::GestureRecognizer* otherRecognizer = nullptr;
    Engine::Gestures::PanGestureRecognizer* otherPan = nullptr;

    void SetUp() override {
        world.Build([&] {
            scene = MapTest::BuildMapScene(world, {500, 400, 500}, 300);
            auto& preview = scene.panel->AddComponent<Zelqor::Map::PickLevelUI>();
            preview.wholeCamera = scene.camera;
            preview.target = scene.target;
            auto& feed = scene.panel->AddComponent<Zelqor::Scenes::PreviewGestures>();
            feed.recognizer = *scene.gestures;
            feed.pan = *scene.pan;
            feed.preview = preview;
            Engine::SceneObject& other = world.CreateObject("Minimap gestures");
            otherRecognizer = &other.AddComponent<Engine::Gestures::GestureRecognizer>();
            otherPan = &other.AddComponent<Engine::Gestures::PanGestureRecognizer>();
        });
    }

    // How far three frames of a drag up the preview's map move its camera.
    Vec3 DragMoves(bool otherOn) {
        otherRecognizer->SetEnabled(otherOn);
        otherPan->SetEnabled(otherOn);
        scene.panel->SetActive(true);
        const Vec3 start = scene.camera->Object().transform.Position();
        MapTest::Finger finger(world, 0);
        finger.Down(kSurfaceCentre);
        finger.Move({kSurfaceCentre.x, kSurfaceCentre.y + 100});
        world.StepFrames(3, kFrame);
        finger.Up({kSurfaceCentre.x, kSurfaceCentre.y + 100});
        world.Step(kFrame);
        scene.panel->SetActive(false);
        const Vec3 moved = scene.camera->Object().transform.Position() - start;
        scene.camera->Object().transform.SetPosition(start);
        return moved;
    }
};

TEST_F(PreviewDrag, AnotherRecognizerOnAtTheSameTimeDoesNotSpeedItUp) {
    const Vec3 alone = DragMoves(false);
    EXPECT_NE(alone, Vec3{}) << "the preview pans";
    EXPECT_EQ(DragMoves(true), alone);
}

}  // namespace
