#include "hud/finish_level.h"

#include <string>

#include "game/game_controller.h"
#include "game/level.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace Zelqor::Hud {

using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;
using LevelType = Game::Level::LevelType;

namespace {

// "Level {0} {1}": the level's number counted from 1, and its outcome.
std::string LevelHeadline(int activeLevelNum, bool finished) {
    return "Level " + std::to_string(activeLevelNum + 1) + " " +
           (finished ? "Completed!" : "Failed!");
}

}  // namespace

void FinishLevel::OnEnabled() {
    UpdatePanel();
}

void FinishLevel::OnFirstFrame() {
    UpdatePanel();
}

void FinishLevel::UpdatePanel() {
    const GameController* controller = GameController::Instance();
    if (!controller)
        return;
    const bool levelMode = controller->Mode() == GameMode::Levels;
    // Stays visible in the other modes, only disabled.
    if (nextLevelButton)
        nextLevelButton->interactable = levelMode;
    if (goInifinityButton)
        goInifinityButton->Object().SetActive(!levelMode);
    // The texts, by the selected level's type and the state.
    const Game::Level* level = controller->selectedLevel.Get();
    if (!level)
        return;
    const bool finished = controller->State() == GameState::Finished;
    std::string headline;
    std::string retry;
    if (level->type == LevelType::Default) {
        headline = LevelHeadline(controller->ActiveLevelNum(), finished);
        retry = "Try Again";
    } else {
        headline = finished ? "You've Done!" : "You Failed!";
        retry = "Close";
    }
    if (levelNumText)
        levelNumText->text = headline;
    if (retryButtonText)
        retryButtonText->text = retry;
}

void FinishLevel::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(nextLevelButton);
    map.Remap(goInifinityButton);
    map.Remap(levelNumText);
    map.Remap(retryButtonText);
}

}  // namespace Zelqor::Hud
