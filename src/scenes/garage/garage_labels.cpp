/*
 * Each frame copies the displayed vehicle's name and facts into their labels, looked up by its
 * index.
 */
#include "scenes/garage/garage_labels.h"

#include "platform/core/world.h"

using Zelqor::Economy::VehicleSelect;

namespace Zelqor::Scenes {

void VehicleDetails::OnFrame() {
    const VehicleSelect* select = garage.Get();
    if (!select || select->ID < 0)
        return;
    const auto id = static_cast<size_t>(select->ID);
    // An index past a list's end leaves that label's text as it was.
    if (Engine::UI::Text* t = nameText.Get(); t && id < names.size())
        t->text = names[id];
    if (Engine::UI::Text* t = factsText.Get(); t && id < facts.size())
        t->text = facts[id];
}

}  // namespace Zelqor::Scenes
