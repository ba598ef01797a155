#include "menus/drag_icon.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_camera.h"

namespace Zelqor::Menus {

namespace {

constexpr const char* kPosXKey = "DragIconPosX";
constexpr const char* kPosYKey = "DragIconPosY";
constexpr float kFallbackX = -450;
constexpr float kFallbackY = 0;

// The dock markers are placed by their local position.
float LocalX(const Engine::UI::RectTransform& marker) {
    return marker.Object().transform.LocalPosition().x;
}

}  // namespace

void DragIcon::OnFirstFrame() {
    imgRect = &Engine::UI::RectTransform::Of(Object());
    // First start: dock at the left.
    if (!Engine::Prefs::HasKey(kPosXKey) && left) {
        Engine::Prefs::SetFloat(kPosXKey, LocalX(*left) + offsetX);
    }
    imgRect->SetAnchoredPosition({Engine::Prefs::GetFloat(kPosXKey, kFallbackX),
                                  Engine::Prefs::GetFloat(kPosYKey, kFallbackY)});
}

void DragIcon::OnPointerDown(const Engine::UI::PointerEventData& event) {
    if (!imgRect)
        return;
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
    Engine::Prefs::SetFloat(kPosXKey, dock.x);
    Engine::Prefs::SetFloat(kPosYKey, dock.y);
}

std::optional<Engine::Vec2> DragIcon::PointerOnCanvas(
    const Engine::UI::PointerEventData& event) const {
    if (!canvas)
        return std::nullopt;
    return Engine::UI::ScreenPointToLocalPoint(*canvas, event.position, event.pressEventCamera);
}

}  // namespace Zelqor::Menus
