// The parts of the driving scene's screen, built by hud_builder.cpp.
#pragma once

#include <functional>
#include <string>

#include "game/game_controller.h"
#include "platform/core/world.h"
#include "scenes/day/hud_builder.h"
#include "scenes/kit/build/target_action.h"

namespace Zelqor::Scenes::HudParts {

// Runs fn on the scene's game controller, whichever it is when the control is used.
template <class Fn>
std::function<void()> OnGame(Fn fn) {
    return [fn] {
        if (Zelqor::Game::GameController* controller = Zelqor::Game::GameController::Instance())
            fn(*controller);
    };
}

// A panel that is a canvas of its own, raised and pausing game time while shown (it starts
// hidden). The content box is of the given size, centred or moved from the centre by offset.
Engine::SceneObject& ModalPanel(Engine::World& world, Engine::SceneObject& canvas,
                                const std::string& name, Engine::Vec2 size,
                                Engine::Vec2 offset = {0, 0});

void Results(Engine::World& world, Engine::SceneObject& canvas, DayHud& out);
void FuelAndRepair(Engine::World& world, Engine::SceneObject& canvas, DayHud& out);
void PlayLevel(Engine::World& world, Engine::SceneObject& canvas, const HudSetting& setting,
               DayHud& out);
void Pause(Engine::World& world, Engine::SceneObject& canvas, DayHud& out);
void Minimap(Engine::World& world, Engine::SceneObject& canvas, DayHud& out);

}  // namespace Zelqor::Scenes::HudParts
