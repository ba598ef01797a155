/*
 * Sends a click to where the button stands after a fresh layout; true says only that it was sent.
 */
#include "autopilot/press_control.h"

#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"

namespace Zelqor::Autopilot {

bool PressControl(Engine::World& world, const Engine::UI::Button& button) {
    if (!button.interactable || !button.IsActiveAndEnabled())
        return false;
    auto* rect = button.Object().GetComponent<Engine::UI::RectTransform>();
    if (!rect)
        return false;
    // The layout comes before the corners are read, since a pending change could otherwise leave
    // the click beside the button.
    if (auto* canvas = button.Object().GetComponentInParent<Engine::UI::Canvas>())
        canvas->RootCanvas().UpdateLayout();
    const auto corners = rect->WorldCorners();
    const Engine::Vec3 middle = (corners[0] + corners[2]) * 0.5f;
    Engine::UI::EventSystem::Of(world).Click({middle.x, middle.y});
    return true;
}

}  // namespace Zelqor::Autopilot
