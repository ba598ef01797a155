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
//
// A finished level's panel also tells what the finish earned: the coins, which fly from the
// panel into the wallet while the wallet's label counts them up with its sound; the time left;
// and, for each star not won, the time left that would have won it. These texts are optional
// (the failure panel has none).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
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
    Engine::Ref<Engine::UI::Text> coinsEarnedText;
    Engine::Ref<Engine::UI::Text> timeLeftText;
    Engine::Ref<Engine::UI::Text> starHintsText;
    // Where the earned coins fly from.
    Engine::Ref<Engine::UI::RectTransform> coinsFrom;

    // "1:48": whole minutes and seconds.
    static std::string ClockText(float totalSeconds);
    // One line per star count above the one won: "3 stars: more than 1:12 left".
    static std::string StarHints(int starsWon, float limitSeconds);

  protected:
    void OnEnabled() override;
    void OnFirstFrame() override;

  private:
    void UpdatePanel();
    void ShowEarnings();
    // The wallet is paid just after the panel opens; the next frame flies the payment in.
    Engine::Routine CountCoinsIn(int earned);
};

}  // namespace Zelqor::Hud
