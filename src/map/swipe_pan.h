// The pan step both map panels apply to each gesture event of the recognizer: while the panel's
// drag surface is being dragged, its camera moves one step in the direction of the whole drag so
// far (from where the first finger touched to where it is now).
//
// Nothing bounds the camera, and every event moves it one full step, so how fast the map pans
// follows how often the recognizer raises events (every frame while a finger is down, moving or
// not). Diagonal steps are not normalised: they are √2 times as long as straight ones. For a
// camera looking straight down with world forward at the top of the screen, a drag to the right
// moves the camera right, so the map image slides left, against the finger.
#pragma once

#include "platform/core/math.h"
#include "platform/gestures/gesture_event.h"
#include "platform/gestures/swipe_direction.h"

namespace Engine {
class Camera;
}

namespace Zelqor::Map {

class GestureTarget;

// The camera's offset for one step, in world axes (x the town's right, z its forward); the
// height is never changed.
Engine::Vec3 SwipeOffset(Engine::Gestures::SwipeDirection direction);

// Moves the camera by one step of movingSpeed world units for the gesture, unless target is not
// being dragged. Returns whether the event was taken (not ignored). An event without fingers has
// no direction and is ignored too.
bool PanStep(const Engine::Gestures::GestureEvent& gesture, const GestureTarget& target,
             Engine::Camera& camera, float movingSpeed);

}  // namespace Zelqor::Map
