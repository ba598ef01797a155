/*
 * Compares the stored level index with the controller's level count; without a controller or a
 * button nothing changes.
 */
#include "game/disable_button_when_levels_complete.h"

#include "game/game_controller.h"
#include "platform/core/scene_object.h"
#include "platform/prefs/plain_keys.h"
#include "platform/ui/button.h"
#include "shared/saturating.h"

namespace Zelqor::Game {

void DisableButtonWhenLevelsComplete::OnEnabled() {
    auto* controller = Zelqor::Game::GameController::Instance();
    auto* button = Object().GetComponent<Engine::UI::Button>();
    if (!controller || !button)
        return;
    const auto levelCount = static_cast<int>(controller->levels.size());
    // With 10 levels a stored 9 already disables it; saturating keeps a huge stored value from
    // overflowing.
    if (Zelqor::SaturatingAdd(Engine::PlainKeys::kLegacyLevel.Get(), 1) >= levelCount)
        button->interactable = false;
}

}  // namespace Zelqor::Game
