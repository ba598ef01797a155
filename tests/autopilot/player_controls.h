// What a player presses in a driving scene, added to a test HUD: the result panel's next-level
// and infinite-mode buttons (run by its FinishLevel), the trip preview's play control on the
// play-level panel, and the fuel-and-repair panel's paid and free refuel (run by its BuyGasUI)
// and close control, and the HUD's control that opens that panel. The buttons do what the real
// scene binds them to, and count their presses. They lie apart from each other and from the HUD's
// other elements (all at the screen's centre), so that a press at a button's middle reaches that
// button.
#pragma once

#include <functional>
#include <string>

#include "economy/buy_gas_ui.h"
#include "game/game_controller.h"
#include "hud/finish_level.h"
#include "hud/ui_controller.h"
#include "platform/ui/ui.h"
#include "tests/hud/hud_fixture.h"

namespace AutopilotTest {

struct PlayerControls {
    Engine::UI::Button* nextLevel = nullptr;
    Engine::UI::Button* infinite = nullptr;
    Engine::UI::Button* play = nullptr;
    Engine::UI::Button* openFuel = nullptr;
    Engine::UI::Button* closeFuel = nullptr;
    Zelqor::Economy::BuyGasUI* fuelPanel = nullptr;
    int nextPresses = 0, infinitePresses = 0, playPresses = 0, fuelPresses = 0;

    // Inside world.Build; the controls keep a pointer to this record.
    void Add(Engine::World& world, const HudTest::Hud& hud,
             Zelqor::Game::GameController& controller) {
        namespace UI = Engine::UI;
        Zelqor::Hud::UIController* screen = hud.controller;
        Engine::SceneObject& success = hud.Panel("finishSuccess");
        auto& panel = success.AddComponent<Zelqor::Hud::FinishLevel>();
        nextLevel = &Button(world, success, "Next", {-300, -200}, [this, &controller] {
            ++nextPresses;
            controller.NextLevel();
        });
        infinite = &Button(world, success, "Infinite", {300, -200}, [this, &controller, screen] {
            ++infinitePresses;
            screen->ShowFinishSuccess(false);
            screen->ShowPauseOverlay(false);
            controller.PlayInfiniteMode();
        });
        panel.nextLevelButton = nextLevel;
        panel.goInifinityButton = infinite;
        panel.levelNumText =
            UI::CreateUIObject(world, "Headline", &success).AddComponent<UI::Text>();

        Engine::SceneObject& preview = hud.Panel("playLevel");
        preview.SetActive(false);
        play = &Button(world, preview, "Play", {0, -250}, [this, &controller, screen] {
            ++playPresses;
            screen->ShowPlayLevel(false);
            screen->ShowPauseOverlay(false);
            controller.PlayInifiniteLevel();
        });

        Engine::SceneObject& fuel = hud.Panel("buyGas");
        fuelPanel = &fuel.AddComponent<Zelqor::Economy::BuyGasUI>();
        fuelPanel->fuelButton = &Button(world, fuel, "Fuel", {-300, 200}, [this] {
            ++fuelPresses;
            fuelPanel->FullFuel();
        });
        fuelPanel->freeFuelButton = &Button(world, fuel, "Free fuel", {0, 200}, [this] {
            ++fuelPresses;
            fuelPanel->BenziniDoldur();
            fuelPanel->FreeFuel();
        });
        closeFuel = &Button(world, fuel, "Close", {300, 200}, [screen] {
            screen->ShowBuyGas(false);
            screen->ShowPauseOverlay(false);
        });
        // On the HUD itself, always there.
        openFuel = &Button(world, *hud.object, "Fuel & repair", {-300, 300}, [screen] {
            screen->ShowPauseOverlay(true);
            screen->ShowBuyGas(true);
        });
    }

  private:
    static Engine::UI::Button& Button(Engine::World& world, Engine::SceneObject& parent,
                                      const std::string& name, Engine::Vec2 at,
                                      std::function<void()> action) {
        Engine::SceneObject& object =
            Engine::UI::CreateUIObject(world, name, &parent, {120, 60}, at);
        object.AddComponent<Engine::UI::Image>();
        auto& button = object.AddComponent<Engine::UI::Button>();
        button.onClick.AddListener(std::move(action));
        return button;
    }
};

}  // namespace AutopilotTest
