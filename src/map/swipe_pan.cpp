#include "map/swipe_pan.h"

#include "map/gesture_target.h"
#include "platform/core/scene_object.h"
#include "platform/render/camera.h"

namespace Zelqor::Map {

using Engine::Gestures::SwipeDirection;

Engine::Vec3 SwipeOffset(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Right:
            return {1, 0, 0};
        case SwipeDirection::UpperRight:
            return {1, 0, 1};
        case SwipeDirection::Up:
            return {0, 0, 1};
        case SwipeDirection::UpperLeft:
            return {-1, 0, 1};
        case SwipeDirection::Left:
            return {-1, 0, 0};
        case SwipeDirection::LowerLeft:
            return {-1, 0, -1};
        case SwipeDirection::Down:
            return {0, 0, -1};
        case SwipeDirection::LowerRight:
            return {1, 0, -1};
    }
    return {1, 0, 0};
}

bool PanStep(const Engine::Gestures::GestureEvent& gesture, const GestureTarget& target,
             Engine::Camera& camera, float movingSpeed) {
    // Drags that did not begin on the surface leave the map alone.
    if (!target.Dragging() || gesture.fingers.empty())
        return false;
    // The whole drag so far, not the last movement.
    const Engine::Gestures::GestureFinger& finger = gesture.fingers.front();
    const Engine::Vec2 swipe = finger.position - finger.startPosition;
    const SwipeDirection direction = Engine::Gestures::ClassifyVector(swipe);
    // The offsets have no y, so the height stays.
    Engine::Transform& transform = camera.Object().transform;
    transform.SetPosition(transform.Position() + SwipeOffset(direction) * movingSpeed);
    return true;
}

}  // namespace Zelqor::Map
