// A short message on screen that goes by itself after a few seconds of real time (it also goes
// while a panel has paused the game), e.g. what a button did when its effect is out of sight.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace Zelqor::Scenes::Kit {

class Notice : public Engine::ComponentOf<Notice, Engine::Behaviour> {
  public:
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::UI::Text> text;
    float seconds = 3;

    void Show(const std::string& message);
    void OnFrame() override;

  private:
    float left_ = 0;
};

}  // namespace Zelqor::Scenes::Kit
