/*
 * Moves the icon with the pointer and writes its docked position to the preferences on release.
 * The pointer handlers move and store nothing until imgRect is set, which OnFirstFrame does.
 * OnPointerDown leaves the grip in offset for OnDrag, and it is cleared when the pointer goes up.
 */
#include "menus/drag_icon.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/ui/event_camera.h"

namespace Zelqor::Menus {

namespace {

// The dock markers are placed by their local position.
float LocalX(const Engine::UI::RectTransform& marker) {
    return marker.Object().transform.LocalPosition().x;
}

}  // namespace

void DragIcon::OnFirstFrame() {
    imgRect = &Engine::UI::RectTransform::Of(Object());
    // First start: dock at the left.
    using Engine::PlainKeys::kDragIconX;
    using Engine::PlainKeys::kDragIconY;
    // Only x is seeded, and only when none is stored, so a dock chosen earlier is kept.
    if (!kDragIconX.IsStored() && left)
        kDragIconX.Set(LocalX(*left) + offsetX);
    imgRect->SetAnchoredPosition({kDragIconX.Get(), kDragIconY.Get()});
}

void DragIcon::OnPointerDown(const Engine::UI::PointerEventData& event) {
    if (!imgRect)
        return;
    // Pressing at {310, 50} on an icon at {300, 40} gives {-10, -10}, so the icon does not jump to
    // the pointer.
    if (std::optional<Engine::Vec2> point = PointerOnCanvas(event))
        offset = imgRect->AnchoredPosition() - *point;
}

void DragIcon::OnDrag(const Engine::UI::PointerEventData& event) {
    if (button && button->Enabled())
        button->SetEnabled(false);
    if (!imgRect)
        return;
    if (std::optional<Engine::Vec2> point = PointerOnCanvas(event))
        imgRect->SetAnchoredPosition(*point + offset);
}

void DragIcon::OnPointerUp(const Engine::UI::PointerEventData&) {
    offset = {0, 0};
    if (!imgRect)
        return;
    const Engine::Vec2 dropped = imgRect->AnchoredPosition();
    // The sign of x picks the side, exactly 0 going right: with offsetX 100, a left marker at -900
    // stores -800 and a right one at 900 stores 800.
    if (dropped.x < 0) {
        if (left)
            MoveTo({LocalX(*left) + offsetX, dropped.y});
    } else {
        if (right)
            MoveTo({LocalX(*right) - offsetX, dropped.y});
    }
}

void DragIcon::OnEndDrag(const Engine::UI::PointerEventData&) {
    if (button)
        button->SetEnabled(true);
    offset = {0, 0};
}

void DragIcon::MoveTo(Engine::Vec2 dock) {
    Engine::PlainKeys::kDragIconX.Set(dock.x);
    Engine::PlainKeys::kDragIconY.Set(dock.y);
}

std::optional<Engine::Vec2> DragIcon::PointerOnCanvas(
    const Engine::UI::PointerEventData& event) const {
    if (!canvas)
        return std::nullopt;
    return Engine::UI::ScreenPointToLocalPoint(*canvas, event.position, event.pressEventCamera);
}

}  // namespace Zelqor::Menus
