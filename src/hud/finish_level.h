// Fills in a result panel (the HUD's success or failure panel) each time it is shown: the
// headline names the level and its outcome, the retry button's caption, and which follow-up is
// offered: the next level in level mode, the way to the infinite mode in the other modes. What
// the buttons do is bound in the scene to the game flow.
//
// Everything is recomputed from the game controller on the first frame and whenever the panel is
// switched on; nothing follows later changes while it stays visible. The buttons follow the mode,
// the texts follow the selected level's type and the state. Without a game controller the panel
// is left as it is; without a selected level the buttons are set and the texts are left as they
// are.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace Zelqor::Hud {

class FinishLevel : public Engine::ComponentOf<FinishLevel> {
  public:
    // --- Set in the scene -----------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> nextLevelButton;
    Engine::Ref<Engine::UI::Button> goInifinityButton;
    // The headline.
    Engine::Ref<Engine::UI::Text> levelNumText;
    Engine::Ref<Engine::UI::Text> retryButtonText;

    void RemapReferences(const Engine::CloneMap& map) override;

  protected:
    void OnEnabled() override;
    void OnFirstFrame() override;

  private:
    void UpdatePanel();
};

}  // namespace Zelqor::Hud
