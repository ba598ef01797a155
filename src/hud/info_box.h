// The HUD's message box. ShowInfo writes the message and switches the box on; closing it is left
// to the scene (a close control, an animation on the box).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace Zelqor::Hud {

class InfoBox : public Engine::ComponentOf<InfoBox, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::UI::Text> infoText;

    void ShowInfo(const std::string& message);

    void RemapReferences(const Engine::CloneMap& map) override;
};

}  // namespace Zelqor::Hud
