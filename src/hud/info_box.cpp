#include "hud/info_box.h"

#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Zelqor::Hud {

void InfoBox::ShowInfo(const std::string& message) {
    if (infoText)
        infoText->text = message;
    Object().SetActive(true);
}

void InfoBox::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(infoText);
}

}  // namespace Zelqor::Hud
