/*
 * Resolves the stored scheme and the current meaning to one colour, and writes it only when that
 * pair differs from the last one applied.
 */
#include "hud/meaning_colour.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"

namespace Zelqor::Hud {

Meaning MeaningColour::Current() const {
    const Engine::SceneObject* warning = warnWhileShown.Get();
    return warning && warning->ActiveInHierarchy() ? warningMeaning : meaning;
}

void MeaningColour::Apply() {
    const std::pair<ColourScheme, Meaning> wanted{StoredColourScheme(), Current()};
    if (applied_ == wanted)
        return;
    if (auto* image = Object().GetComponent<Engine::UI::Image>()) {
        image->color = ColourOf(wanted.first, wanted.second);
        // Remembered only once an image was coloured, so a missing image is looked for again.
        applied_ = wanted;
    }
}

}  // namespace Zelqor::Hud
