#include "menus/loading_bar.h"

#include "platform/core/world.h"

namespace Zelqor::Menus {

std::string LoadingBar::PercentText(float fill) {
    return "%" + std::to_string(static_cast<int>(fill * 100));
}

void LoadingBar::OnFirstFrame() {
    StartRoutine(LoadLevel());
}

Engine::Routine LoadingBar::LoadLevel() {
    // Start loading the scene.
    const auto load = GetWorld().Scenes().LoadSceneAsync(level);
    // Each frame until it is done: the bar, then the percentage of the bar.
    while (!load->isDone) {
        float fill = load->progress;
        if (progressBar) {
            progressBar->SetFillAmount(load->progress);
            fill = progressBar->FillAmount();
        }
        if (loadPercent)
            loadPercent->text = PercentText(fill);
        co_await Engine::Wait::NextFrame();
    }
    // Done: the new scene takes over.
}

}  // namespace Zelqor::Menus
