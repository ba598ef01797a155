// The HUD's message box. ShowInfo writes the message and switches the box on; it goes by itself
// after showSeconds of game time (0: it stays), or earlier by the scene's close control.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace Zelqor::Hud {

class InfoBox : public Engine::ComponentOf<InfoBox, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::UI::Text> infoText;
    float showSeconds = 0;

    void ShowInfo(const std::string& message);
    void OnFrame() override;

  private:
    float left_ = 0;
};

}  // namespace Zelqor::Hud
