/*
 * Switches lamp objects to match the state passed in on each call, without remembering anything
 * between calls.
 */
#include "traffic/car_lamps.h"

#include <cmath>

namespace Zelqor::Traffic {

namespace {

// A lamp that is not set is skipped, and SetActive runs only on a change.
void Switch(const Engine::Ref<Engine::SceneObject>& lamp, bool on) {
    if (Engine::SceneObject* object = lamp.Get(); object && object->ActiveSelf() != on)
        object->SetActive(on);
}

}  // namespace

void CarLamps::Show(bool braking, TurnSide indicator, bool hazard, float time) {
    // One third of a second lit, then one third dark.
    const bool blinkOn = std::fmod(time * 1.5f, 1.0f) < 0.5f;
    Switch(brakeLights, braking);
    Switch(leftIndicators, blinkOn && (hazard || indicator == TurnSide::Left));
    Switch(rightIndicators, blinkOn && (hazard || indicator == TurnSide::Right));
}

void SignalHead::Show(std::optional<Signal> signal) {
    // An empty optional equals no colour.
    Switch(red, signal == Signal::Red);
    Switch(amber, signal == Signal::Amber);
    Switch(green, signal == Signal::Green);
}

}  // namespace Zelqor::Traffic
