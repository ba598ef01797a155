// The driving scene's screen: the HUD (UIController) with every panel it switches, the coin
// wallet, the fuel-and-repair panel, the result panels with their stars, the play-level panel
// with the trip preview, the minimap with its draggable button, the dashboard and the driving
// camera's controls.
//
// The modal panels (results, fuel and repair, play level, pause) are canvases of their own
// with a SortOrderCanvas: shown, they come to the front and stop game time; hidden, time runs
// again.
#pragma once

#include "hud/guidance_colours.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "scenes/kit/data/game_data.h"

namespace Zelqor::Hud {
class UIController;
}

namespace Zelqor::Scenes {

// The controls the scene hands on (to the autopilot among others).
struct DayHud {
    Zelqor::Hud::UIController* hud = nullptr;
    Engine::UI::Button* nextLevel = nullptr;
    Engine::UI::Button* successInfinite = nullptr;
    Engine::UI::Button* playTrip = nullptr;
    Engine::UI::Button* closeTrip = nullptr;
    Engine::UI::Button* openFuel = nullptr;
    Engine::UI::Button* paidFuel = nullptr;
    Engine::UI::Button* freeFuel = nullptr;
    Engine::UI::Button* closeFuel = nullptr;
    Engine::SceneObject* pauseMenu = nullptr;
    // The map's panel, shown while the map is open.
    Engine::SceneObject* minimap = nullptr;
    // The player's colour scheme on the HUD and the town; the scene adds the route's materials.
    Zelqor::Hud::GuidanceColours* colours = nullptr;
};

struct HudSetting {
    // Looks down on the whole town, for the trip preview.
    Engine::Camera* wholeTownCamera = nullptr;
};

// Inside world.Build, before the game controller: the HUD's first frame hides the countdown
// displays, which the controller's first frame may already show. The HUD's controls reach the
// controller through its Instance.
DayHud BuildDayHud(Engine::World& world, const HudSetting& setting);

}  // namespace Zelqor::Scenes
