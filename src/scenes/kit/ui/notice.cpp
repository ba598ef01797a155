/*
 * Show puts up the panel and loads a countdown; OnFrame runs it down and hides the panel on the
 * frame that reaches zero.
 */
#include "scenes/kit/ui/notice.h"

#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace Zelqor::Scenes::Kit {

void Notice::Show(const std::string& message) {
    if (text)
        text->text = message;
    if (panel)
        panel->SetActive(true);
    left_ = seconds;
}

void Notice::OnFrame() {
    if (left_ <= 0)
        return;
    left_ -= Time().unscaledDeltaTime;
    if (left_ <= 0 && panel)
        panel->SetActive(false);
}

}  // namespace Zelqor::Scenes::Kit
