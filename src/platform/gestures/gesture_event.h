// What the gesture recognizer reports: one event per frame for each drag in progress.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace Engine::Gestures {

class PanGestureRecognizer;

enum class GestureState {
    Began,      // the first event of a drag: a finger has moved far enough from where it touched
    Executing,  // every later frame while a finger of the drag is down, moved or held still
    Ended,      // the last event: the last finger of the drag was lifted
};

// One finger of a drag, in screen pixels with y pointing up.
struct GestureFinger {
    int id = 0;
    // Where the finger first touched.
    Vec2 startPosition;
    Vec2 position;
};

struct GestureEvent {
    PanGestureRecognizer* recognizer = nullptr;
    GestureState state = GestureState::Began;
    // In the order they touched; the first is the drag's first finger still down (on an Ended
    // event, the fingers lifted last, at the place they were lifted).
    std::vector<GestureFinger> fingers;
};

}  // namespace Engine::Gestures
