// The loading screen: loads the scene with build index level asynchronously from its first
// frame and shows the progress as a bar and as "%" with the whole percent (0.456 shows %45).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace Zelqor::Menus {

class LoadingBar : public Engine::ComponentOf<LoadingBar> {
  public:
    int level = 0;
    Engine::Ref<Engine::UI::Text> loadPercent;
    Engine::Ref<Engine::UI::Image> progressBar;

    // "%" followed by the whole number part of fill × 100.
    static std::string PercentText(float fill);

  protected:
    void OnFirstFrame() override;

  private:
    Engine::Routine LoadLevel();
};

}  // namespace Zelqor::Menus
