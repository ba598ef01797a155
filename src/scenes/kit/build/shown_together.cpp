/*
 * Passes this component's own enabling and disabling on to the companion object, if one is set.
 */
#include "scenes/kit/build/shown_together.h"

#include "platform/core/world.h"

namespace Zelqor::Scenes {

void ShownTogether::OnEnabled() {
    if (companion)
        companion->SetActive(true);
}

void ShownTogether::OnDisabled() {
    if (companion)
        companion->SetActive(false);
}

}  // namespace Zelqor::Scenes
