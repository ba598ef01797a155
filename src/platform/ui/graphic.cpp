/*
 * Looks up a graphic's rectangle and nearest canvas on every call, so the canvas follows changes
 * of parent.
 */
#include "platform/ui/graphic.h"

#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace Engine::UI {

RectTransform& Graphic::GetRectTransform() const {
    return RectTransform::Of(Object());
}

Canvas* Graphic::GetCanvas() const {
    return Object().GetComponentInParent<Canvas>();
}

}  // namespace Engine::UI
