/*
 * Decides once per late frame whether the overlay shows: OnLateFrame goes through its checks in
 * order, each returning early, and reaches Show(true) only when none applies. done_ ends the work
 * for this object and the stored key ends it for later ones; Finish sets both. The movement check
 * must stay ahead of GivingWay, or driving off behind the task box would not end the hints.
 */
#include "hud/first_drive_hints.h"

#include <algorithm>
#include <cmath>

#include "game/game_controller.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/prefs/plain_keys.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Hud {

using Engine::Vehicle::InputDevice;
using Zelqor::GameMode;
using Zelqor::GameState;
using Zelqor::Game::GameController;

const char* FirstDriveHints::ControlsFor(InputDevice device) {
    switch (device) {
        case InputDevice::Gamepad:
            return "Right trigger: drive\n"
                   "Left trigger: brake, then reverse\n"
                   "Left stick: steer\n"
                   "A: handbrake\n"
                   "Y: camera\n"
                   "LB RB: indicators";
        case InputDevice::Touch:
            return "Right pedal: drive\n"
                   "Left pedal: brake, then reverse\n"
                   "Arrows or wheel: steer\n"
                   "P: handbrake\n"
                   "Round buttons: camera, map";
        // Keyboard takes the text after the switch, which also serves a value outside the enum, so
        // the result is never null.
        case InputDevice::Keyboard:
            break;
    }
    return "W or Up: drive\n"
           "S or Down: brake, then reverse\n"
           "A D or Left Right: steer\n"
           "Space: handbrake\n"
           "C: camera   M: map   I: engine\n"
           ", and .: indicators   X: hazard lights";
}

void FirstDriveHints::OnCreated() {
    // The device watch starts with the scene, so that what the player touches first counts.
    Engine::Vehicle::InputInUse::Of(GetWorld());
}

void FirstDriveHints::Show(bool visible) {
    showing_ = visible;
    // Show is called every frame, so the panel is touched only on a change. showing_ follows the
    // request even when no panel is assigned.
    if (panel && panel->ActiveSelf() != visible)
        panel->SetActive(visible);
}

bool FirstDriveHints::OnFirstLevel() const {
    const GameController* controller = GameController::Instance();
    if (!controller || controller->Mode() != GameMode::Levels || controller->ActiveLevelNum() != 0)
        return false;
    return controller->State() == GameState::Started;
}

bool FirstDriveHints::GivingWay() const {
    // An empty list or unset entries hold nothing back. An entry switched on under a hidden parent
    // does not count either, since the whole hierarchy is tested.
    return std::any_of(giveWayTo.begin(), giveWayTo.end(),
                       [](const auto& other) { return other && other->ActiveInHierarchy(); });
}

void FirstDriveHints::OnLateFrame() {
    if (done_)
        return;
    // 1.
    if (Engine::PlainKeys::kFirstDriveHintsShown.IsStored()) {
        done_ = true;
        Show(false);
        return;
    }
    // 2. The boarding countdown comes first.
    if (!OnFirstLevel()) {
        Show(false);
        return;
    }
    // 3.
    const Engine::Vehicle::VehicleController* bus = Engine::Vehicle::PlayerVehicle::Current();
    // The absolute value lets reversing count: at the default limit, -1.2 ends the hints just as
    // 1.2 does. Without a player vehicle the check is passed over and the overlay can still come
    // up.
    if (bus && std::fabs(bus->SpeedKmh()) >= movingSpeed) {
        Finish();
        return;
    }
    // 4. One thing at a time.
    if (GivingWay()) {
        Show(false);
        return;
    }
    // 5.
    Show(true);
    if (controlsText)
        controlsText->text = ControlsFor(Engine::Vehicle::InputInUse::Of(GetWorld()).Current());
    if (goalText)
        goalText->text = kGoalText;
}

void FirstDriveHints::Finish() {
    Show(false);
    done_ = true;
    // Set before Save, so that the write includes the key. Step 1 tests only that the key is
    // stored, not its value.
    Engine::PlainKeys::kFirstDriveHintsShown.Set(1);
    Engine::Prefs::Save();
}

}  // namespace Zelqor::Hud
