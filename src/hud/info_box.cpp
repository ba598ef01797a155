/*
 * Each message restarts the count in left_, and the frame that brings it to zero or below switches
 * the box's own object off.
 */
#include "hud/info_box.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace Zelqor::Hud {

void InfoBox::ShowInfo(const std::string& message) {
    if (infoText)
        infoText->text = message;
    left_ = showSeconds;
    Object().SetActive(true);
}

void InfoBox::OnFrame() {
    if (left_ <= 0)
        return;
    left_ -= Time().deltaTime;
    if (left_ <= 0)
        Object().SetActive(false);
}

}  // namespace Zelqor::Hud
