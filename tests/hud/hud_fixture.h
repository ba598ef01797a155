// A driving-scene HUD with every panel, gauge and text assigned, and a player vehicle.
#pragma once

#include <memory>
#include <string>

#include "game/game_controller.h"
#include "hud/info_box.h"
#include "hud/ui_controller.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle_controller.h"
#include "tests/platform/prefs/scoped_memory_prefs.h"

namespace HudTest {

using ::ScopedMemoryPrefs;

using Engine::SceneObject;
using Zelqor::Hud::UIController;

// Holds plain pointers into the world given to BuildHud and owns nothing, so it must not be used
// after that world is gone. A default-constructed one holds nulls until BuildHud's result is
// assigned.
struct Hud {
    UIController* controller = nullptr;
    SceneObject* object = nullptr;

    // The result of the search is dereferenced unchecked, so the name must be that of an existing
    // child, spelt exactly as BuildHud spells it, "fuelIndicatior" included.
    SceneObject& Panel(const std::string& name) const { return *object->FindChild(name); }
};

// Must run inside world.Build, so that the references are in place when the HUD is created.
inline Hud BuildHud(Engine::World& world, const std::string& name = "HUD") {
    namespace UI = Engine::UI;
    Hud hud;
    SceneObject& root = UI::CreateUIObject(world, name, nullptr);
    root.AddComponent<UI::Canvas>();
    hud.object = &root;
    UIController& c = root.AddComponent<UIController>();
    hud.controller = &c;
    // Each object gets the same name as the controller's field, which is what lets tests find it
    // through Hud::Panel.
    auto panel = [&](const char* panelName, bool active) {
        SceneObject& p = UI::CreateUIObject(world, panelName, &root);
        p.AddComponent<UI::Image>();
        p.SetActive(active);
        return Engine::Ref<SceneObject>(p);
    };
    c.buyGas = panel("buyGas", false);
    // The starting flags differ: the two finish panels, playLevel, timeDown and timerCount start
    // active, the rest inactive. A test that needs to see one of these five open should hide it
    // first.
    c.finishFailed = panel("finishFailed", true);
    c.finishSuccess = panel("finishSuccess", true);
    c.finishSuccess1Star = panel("finishSuccess1Star", false);
    c.finishSuccess2Star = panel("finishSuccess2Star", false);
    c.finishSuccess3Star = panel("finishSuccess3Star", false);
    c.playLevel = panel("playLevel", true);
    c.fuelIndicatior = panel("fuelIndicatior", false);
    c.minimapIndicatior = panel("minimapIndicatior", false);
    c.pauseOverlay = panel("pauseOverlay", false);
    c.timeDown = panel("timeDown", true);
    c.timerCount = panel("timerCount", true);

    SceneObject& box = UI::CreateUIObject(world, "infoBox", &root);
    // The text sits on the box's own object, so switching the box on or off takes the text with
    // it.
    box.SetActive(false);
    Zelqor::Hud::InfoBox& infoBox = box.AddComponent<Zelqor::Hud::InfoBox>();
    infoBox.infoText = box.AddComponent<UI::Text>();
    c.infoBox = infoBox;

    c.damageFilledImage = UI::CreateUIObject(world, "damage", &root).AddComponent<UI::Image>();
    c.fuelFilledImage = UI::CreateUIObject(world, "fuel", &root).AddComponent<UI::Image>();
    c.countDownText = UI::CreateUIObject(world, "countDown", &root).AddComponent<UI::Text>();
    c.timerText = UI::CreateUIObject(world, "timer", &root).AddComponent<UI::Text>();
    return hud;
}

// The player's vehicle, registered as the package's current player vehicle.
inline Engine::Vehicle::VehicleController& BuildVehicle(Engine::World& world) {
    SceneObject& bus = world.CreateObject("Bus");
    bus.SetTag("Player");
    auto& vehicle = bus.AddComponent<Engine::Vehicle::VehicleController>();
    // The registration is static and outlives the world that holds the vehicle. Tests drop it with
    // PlayerVehicle::Set(nullptr) before their world goes.
    Engine::Vehicle::PlayerVehicle::Set(&vehicle);
    return vehicle;
}

}  // namespace HudTest
