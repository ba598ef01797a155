// A label showing the time passed since the timer's first frame, as minutes, seconds and
// hundredths ("01 : 01 : 25"). It runs on game time, so it stands still while the game's time
// scale is 0. It starts again from zero whenever a level or trip is loaded (the game state
// becomes Starting), so a retry counts afresh.
#pragma once

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace Zelqor::Routes {

class Timer : public Engine::ComponentOf<Timer> {
  public:
    Engine::Ref<Engine::UI::Text> timerLabel;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    // Seconds passed as of the last frame.
    float timecount = 0;
    // Game clock at the first frame.
    float starttime = 0;
    int fraction = 0;
    int minutes = 0;
    int seconds = 0;
    Engine::ListenerId stateListener_;
};

}  // namespace Zelqor::Routes
