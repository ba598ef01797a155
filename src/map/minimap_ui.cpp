#include "map/minimap_ui.h"

#include <string>

#include "map/gesture_target.h"
#include "map/swipe_pan.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/gestures/gesture_input.h"
#include "platform/gestures/gesture_recognizer.h"
#include "platform/gestures/pan_gesture_recognizer.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Map {

using Engine::Gestures::GestureEvent;

void MinimapUI::OnCreated() {
    // Every later showing comes back to this size.
    if (minimapCamera)
        defaultOrthographicSize = minimapCamera->orthographicSize;
    if (zoomInButton)
        zoomInListener_ = zoomInButton->onClick.AddListener([this] { Zoom(true); });
    if (zoomOutButton)
        zoomOutListener_ = zoomOutButton->onClick.AddListener([this] { Zoom(false); });
}

void MinimapUI::OnEnabled() {
    SetPlayerPosition();
    // The buttons keep the usable state of the last press.
    if (minimapCamera)
        minimapCamera->orthographicSize = defaultOrthographicSize;
    SwitchRecognizer(true);
    gestureListener_ =
        Engine::Gestures::GestureInput::Of(GetWorld())
            .globalGesture.AddListener([this](const GestureEvent& gesture) { OnGesture(gesture); });
}

void MinimapUI::OnDisabled() {
    Engine::Gestures::GestureInput::Of(GetWorld()).globalGesture.RemoveListener(gestureListener_);
    SwitchRecognizer(false);
}

void MinimapUI::OnDestroyed() {
    // The buttons may outlive the panel; their actions must not call into it afterwards.
    if (zoomInButton)
        zoomInButton->onClick.RemoveListener(zoomInListener_);
    if (zoomOutButton)
        zoomOutButton->onClick.RemoveListener(zoomOutListener_);
}

void MinimapUI::SwitchRecognizer(bool on) {
    // The object first either way: switched off, it already stops recognizing, and the flags
    // then stay off with it.
    if (gestureRecognizer) {
        gestureRecognizer->Object().SetActive(on);
        gestureRecognizer->SetEnabled(on);
    }
    if (recognizer)
        recognizer->SetEnabled(on);
}

void MinimapUI::SetPlayerPosition() {
    Engine::Vehicle::VehicleController* vehicle = Engine::Vehicle::PlayerVehicle::Current();
    if (!vehicle || !minimapCamera)
        return;
    Engine::Transform& camera = minimapCamera->Object().transform;
    const Engine::Vec3 at = vehicle->Object().transform.Position();
    camera.SetPosition({at.x, camera.Position().y, at.z});
}

void MinimapUI::Zoom(bool zoomIn) {
    if (!minimapCamera)
        return;
    // Not clamped: a starting size off the steps can go past the limits.
    float& size = minimapCamera->orthographicSize;
    size += zoomIn ? -stepOrthographicSize : stepOrthographicSize;
    if (zoomInButton)
        zoomInButton->interactable = size > minOrthographicSize;
    if (zoomOutButton)
        zoomOutButton->interactable = size < maxOrthographicSize;
}

void MinimapUI::OnGesture(const GestureEvent& gesture) {
    if (!target || !minimapCamera)
        return;
    if (!Zelqor::Map::PanStep(gesture, *target, *minimapCamera, movingSpeed))
        return;
    if (gesture.state == Engine::Gestures::GestureState::Ended)
        Engine::Log::Info(std::to_string(gesture.fingers.size()));
}

}  // namespace Zelqor::Map
