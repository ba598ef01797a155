/*
 * Keeps one flag between the two drag events, to be polled through Dragging().
 */
#include "map/gesture_target.h"

namespace Zelqor::Map {

void GestureTarget::OnBeginDrag(const Engine::UI::PointerEventData&) {
    dragging_ = true;
}

void GestureTarget::OnEndDrag(const Engine::UI::PointerEventData&) {
    dragging_ = false;
}

}  // namespace Zelqor::Map
