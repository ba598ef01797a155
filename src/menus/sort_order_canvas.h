// Brings a panel's canvas to the front while the panel is shown and sets the game's time scale:
// with the defaults, showing the panel stops game time and hiding it resumes it at normal speed,
// whatever the time scale was before. Every enabling is paired with a disabling or a
// destruction, each setting the time scale, so the last one to run decides it.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/canvas.h"

namespace Zelqor::Menus {

class SortOrderCanvas : public Engine::ComponentOf<SortOrderCanvas> {
  public:
    Engine::Ref<Engine::UI::Canvas> canvas;
    // Drawing order while enabled.
    int sortingOrder = 3;
    // Game time scale while enabled (0 pauses game time).
    float enableTimeScale = 0;
    // Game time scale set when disabled or destroyed.
    float disableTimeScale = 1;
    // Taken on the first frame, which comes after the first enabling of a panel shown from the
    // start: it then holds sortingOrder, and hiding leaves the canvas at that order.
    int previousSortingOrder = 0;

    void OnFirstFrame() override;

  protected:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

  private:
    void Restore();
};

}  // namespace Zelqor::Menus
