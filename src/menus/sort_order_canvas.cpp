/*
 * Applies one drawing order and time scale on enabling and puts back another pair through Restore,
 * which disabling and destruction share. Without a canvas only the time scale changes.
 */
#include "menus/sort_order_canvas.h"

#include "platform/core/time.h"

namespace Zelqor::Menus {

void SortOrderCanvas::OnEnabled() {
    if (canvas)
        canvas->sortingOrder = sortingOrder;
    Time().timeScale = enableTimeScale;
}

void SortOrderCanvas::OnFirstFrame() {
    if (canvas)
        previousSortingOrder = canvas->sortingOrder;
}

void SortOrderCanvas::OnDisabled() {
    Restore();
}

void SortOrderCanvas::OnDestroyed() {
    Restore();
}

void SortOrderCanvas::Restore() {
    if (canvas)
        canvas->sortingOrder = previousSortingOrder;
    Time().timeScale = disableTimeScale;
}

}  // namespace Zelqor::Menus
