/*
 * Turns the game controller's state and the selected level into the wording and buttons of a
 * result panel. UpdatePanel only assigns values, so it can run on enabling and again on the first
 * frame. ShowEarnings runs on enabling alone, because it also starts the coin routine, and a
 * second call would start another. That routine outlives the call and works on the wallet a frame
 * later.
 */
#include "hud/finish_level.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "economy/coin_controller.h"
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

std::string FinishLevel::ClockText(float totalSeconds) {
    // Negative time counts as zero and fractions are dropped: 108.9 becomes 108, then 108 / 60 = 1
    // and 108 % 60 = 48, giving "1:48".
    const int whole = static_cast<int>(std::floor(std::max(totalSeconds, 0.0f)));
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

std::string FinishLevel::StarHints(int starsWon, float limitSeconds) {
    std::string hints;
    // Starting one above the stars won leaves the text empty at three stars; with one star won,
    // the lines are for 2 and 3.
    for (int stars = starsWon + 1; stars <= 3; ++stars) {
        if (!hints.empty())
            hints += "\n";
        // The threshold is used as a percentage of the limit: a threshold of 60 on 120 seconds
        // would give 72, shown as "1:12".
        const float needed = limitSeconds * Game::StarThreshold(stars) / 100;
        hints += std::to_string(stars) + (stars == 1 ? " star" : " stars") + ": more than " +
                 ClockText(needed) + " left";
    }
    return hints;
}

void FinishLevel::OnEnabled() {
    UpdatePanel();
    ShowEarnings();
}

void FinishLevel::ShowEarnings() {
    const GameController* controller = GameController::Instance();
    const Game::Level* level = controller ? controller->selectedLevel.Get() : nullptr;
    if (!level || controller->State() != GameState::Finished)
        return;
    const float left = controller->minutes * 60 + controller->seconds;
    const float limit = level->minutes * 60 + level->seconds;
    if (coinsEarnedText)
        coinsEarnedText->text = "+" + Zelqor::Economy::FormatCoins(level->coins);
    if (timeLeftText)
        timeLeftText->text = "Time left " + ClockText(left);
    if (starHintsText) {
        const int stars = Game::StarsForTimeLeft(Game::TimeLeftPercentage(
            controller->minutes, controller->seconds, level->minutes, level->seconds));
        starHintsText->text = StarHints(stars, limit);
    }
    // The fly-in depends on coinsEarnedText, so a panel without that text starts no routine. The
    // amount is passed by value because the coroutine resumes after this call has returned.
    if (coinsEarnedText)
        StartRoutine(CountCoinsIn(level->coins));
}

Engine::Routine FinishLevel::CountCoinsIn(int earned) {
    co_await Engine::Wait::NextFrame();
    Economy::CoinController* wallet = Economy::CoinController::Instance();
    if (!wallet || earned <= 0)
        co_return;
    // Read after the wait, so that the balance includes the payment. With 500 in the wallet and
    // 120 earned, the label is put back to 380 and then counts up to 500.
    const int balance = wallet->Coins();
    wallet->SetCoinsText(balance - earned);
    // As the wallet flies coins by itself: one per ten coins, at most ten.
    const size_t count = static_cast<size_t>(std::clamp(earned / 10, 1, 10));
    // The list holds one starting place per flying coin, all of them coinsFrom: 45 earned gives 4
    // coins, 7 gives 1 through the lower bound and 250 gives 10 through the upper.
    wallet->AnimateCoins(balance - earned, balance,
                         std::vector<Engine::UI::RectTransform*>(count, coinsFrom.Get()));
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
    // Any state but Finished yields the failure wording, so the state has to be set before the
    // panel is switched on.
    const bool finished = controller->State() == GameState::Finished;
    std::string headline;
    std::string retry;
    // Only the Default type puts the number in its headline: index 4, finished, reads "Level 5
    // Completed!".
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

}  // namespace Zelqor::Hud
