/*
 * Polls the quality level each frame and switches the detail object only when its state must
 * change.
 */
#include "scenes/kit/build/shown_from_quality.h"

#include "platform/core/world.h"

namespace Zelqor::Scenes {

void ShownFromQuality::OnFrame() {
    if (!detail)
        return;
    const bool shown = GetWorld().App().QualityLevel() >= lowestLevel;
    if (detail->ActiveSelf() != shown)
        detail->SetActive(shown);
}

}  // namespace Zelqor::Scenes
