// The small driving scene of the level tests with what a player presses: the result panel's
// next-level and infinite-mode buttons (run by its FinishLevel), the trip preview's play control
// on the play-level panel, and an autopilot that plays it all. The buttons do what the real
// scene binds them to.
#pragma once

#include <string>

#include "game/autopilot/autopilot.h"
#include "hud/finish_level.h"
#include "platform/ui/ui.h"
#include "tests/game/level_fixture.h"

namespace AutopilotTest {

using Engine::SceneObject;
using LevelTest::LevelScene;
using Zelqor::Game::Autopilot;
using Zelqor::Game::AutopilotReport;

class AutopilotScene : public LevelScene {
  public:
    Autopilot* pilot = nullptr;
    Engine::UI::Button* nextLevel = nullptr;
    Engine::UI::Button* infinite = nullptr;
    Engine::UI::Button* play = nullptr;
    int nextPresses = 0, infinitePresses = 0, playPresses = 0;

    AutopilotScene() {
        namespace UI = Engine::UI;
        world.Build([&] {
            SceneObject& success = hud.Panel("finishSuccess");
            auto& panel = success.AddComponent<Zelqor::UI::FinishLevel>();
            nextLevel = &Button(success, "Next", [this] {
                ++nextPresses;
                controller->NextLevel();
            });
            infinite = &Button(success, "Infinite", [this] {
                ++infinitePresses;
                hud.controller->ShowFinishSuccess(false);
                hud.controller->ShowPauseOverlay(false);
                controller->PlayInfiniteMode();
            });
            panel.nextLevelButton = nextLevel;
            panel.goInifinityButton = infinite;
            panel.levelNumText =
                UI::CreateUIObject(world, "Headline", &success).AddComponent<UI::Text>();

            SceneObject& preview = hud.Panel("playLevel");
            preview.SetActive(false);
            play = &Button(preview, "Play", [this] {
                ++playPresses;
                hud.controller->ShowPlayLevel(false);
                hud.controller->ShowPauseOverlay(false);
                controller->PlayInifiniteLevel();
            });

            pilot = &world.CreateObject("Autopilot").AddComponent<Autopilot>();
            pilot->playTripButton = play;
        });
    }

    // Steps until the autopilot has stopped; false when maxSeconds of game time pass first.
    bool PlayUntilDone(float maxSeconds) {
        return StepUntil([&] { return pilot->Done(); }, maxSeconds);
    }
    std::string Activity() const { return pilot->Activity(); }

  private:
    template <class Action>
    Engine::UI::Button& Button(SceneObject& parent, const std::string& name, Action action) {
        SceneObject& object = Engine::UI::CreateUIObject(world, name, &parent);
        object.AddComponent<Engine::UI::Image>();
        auto& button = object.AddComponent<Engine::UI::Button>();
        button.onClick.AddListener(action);
        return button;
    }
};

}  // namespace AutopilotTest
