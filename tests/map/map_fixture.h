// A map panel's surroundings for tests: a 1280x720 overlay canvas, a drag surface in the middle
// of the screen, a top-down orthographic camera, the gesture recognizer's object, and fingers
// that reach both the UI event system and the recognizer, as the windowed runtime feeds them.
#pragma once

#include <cmath>
#include <string>

#include "map/gesture_target.h"
#include "platform/core/world.h"
#include "platform/gestures/gesture_input.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"
#include "platform/render/camera.h"
#include "platform/ui/ui.h"
#include "tests/platform/ui/ui_fixture.h"

namespace MapTest {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

constexpr float kFrame = 1.0f / 60.0f;

// The surface spans x 440..840 and y 160..560 on the screen.
constexpr Vec2 kSurfaceCentre{640, 360};
constexpr Vec2 kOutsideSurface{200, 360};

class Finger {
  public:
    Finger(Engine::World& world, int id) : world_(world), id_(id) {}

    void Down(Vec2 p) {
        Engine::UI::EventSystem::Of(world_).PointerDown(p, id_);
        Engine::Gestures::GestureInput::Of(world_).Press(id_, p);
    }
    void Move(Vec2 p) {
        Engine::UI::EventSystem::Of(world_).PointerMove(p, id_);
        Engine::Gestures::GestureInput::Of(world_).Move(id_, p);
    }
    void Up(Vec2 p) {
        Engine::UI::EventSystem::Of(world_).PointerUp(p, id_);
        Engine::Gestures::GestureInput::Of(world_).Release(id_, p);
    }

  private:
    Engine::World& world_;
    int id_;
};

struct MapScene {
    SceneObject* canvas = nullptr;
    // Holds the surface; switched on and off to show and hide a panel placed on it.
    SceneObject* panel = nullptr;
    Zelqor::Map::GestureTarget* target = nullptr;
    Engine::Camera* camera = nullptr;
    Engine::Gestures::GestureRecognizer* gestures = nullptr;
    Engine::Gestures::PanGestureRecognizer* pan = nullptr;
};

// Must run inside world.Build. The panel starts hidden and the recognizer off, as a scene keeps
// them until the panel is opened.
inline MapScene BuildMapScene(Engine::World& world, Vec3 cameraPosition = {0, 100, 0},
                              float orthographicSize = 150) {
    MapScene scene;
    scene.canvas = &UITest::MakeCanvas(world, "Canvas");
    scene.panel = &Engine::UI::CreateUIObject(world, "Panel", scene.canvas);
    scene.panel->GetComponent<Engine::UI::RectTransform>()->StretchToParent();
    scene.panel->SetActive(false);
    SceneObject& surface =
        UITest::MakeImage(world, *scene.panel, "Surface", {400, 400}, kSurfaceCentre);
    scene.target = &surface.AddComponent<Zelqor::Map::GestureTarget>();

    SceneObject& cameraObject = world.CreateObject("MapCamera");
    cameraObject.transform.SetPosition(cameraPosition);
    cameraObject.transform.SetRotation(Engine::Quat::Euler({90, 0, 0}));
    scene.camera = &cameraObject.AddComponent<Engine::Camera>();
    scene.camera->orthographic = true;
    scene.camera->orthographicSize = orthographicSize;

    SceneObject& gestureObject = world.CreateObject("Gestures");
    scene.gestures = &gestureObject.AddComponent<Engine::Gestures::GestureRecognizer>();
    scene.pan = &gestureObject.AddComponent<Engine::Gestures::PanGestureRecognizer>();
    scene.gestures->SetEnabled(false);
    scene.pan->SetEnabled(false);
    gestureObject.SetActive(false);
    return scene;
}

// A point at the given angle (degrees, counter-clockwise from screen x) and distance from from.
inline Vec2 AtAngle(Vec2 from, double degrees, double distance) {
    const double radians = degrees * std::acos(-1.0) / 180.0;
    return {from.x + static_cast<float>(std::cos(radians) * distance),
            from.y + static_cast<float>(std::sin(radians) * distance)};
}

}  // namespace MapTest
