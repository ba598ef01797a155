#include "routes/timer.h"

#include <cmath>
#include <cstdio>

#include "game/game_controller.h"
#include "platform/core/time.h"
#include "platform/core/world.h"

namespace Zelqor::Routes {

void Timer::OnCreated() {
    stateListener_ = Game::GameController::OnGameStateChanged.AddListener([this](GameState state) {
        if (state == GameState::Starting)
            starttime = Time().time;
    });
}

void Timer::OnDestroyed() {
    Game::GameController::OnGameStateChanged.RemoveListener(stateListener_);
}

void Timer::OnFirstFrame() {
    starttime = Time().time;
}

void Timer::OnFrame() {
    // The time passed since the first frame.
    const float t = Time().time - starttime;
    timecount = t;
    // Whole minutes, whole seconds within the minute, hundredths within the second.
    minutes = static_cast<int>(std::floor(t / 60.0f));
    seconds = static_cast<int>(std::floor(std::fmod(t, 60.0f)));
    fraction = static_cast<int>(std::floor(std::fmod(t * 100.0f, 100.0f)));
    // At least two digits each, zero-padded: "01 : 01 : 25", "100 : 00 : 00".
    if (timerLabel) {
        char label[48];
        std::snprintf(label, sizeof label, "%02d : %02d : %02d", minutes, seconds, fraction);
        timerLabel->text = label;
    }
}

}  // namespace Zelqor::Routes
