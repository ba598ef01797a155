/*
 * Works out each lamp group's state from the vehicle once a frame. Switch presses are taken first,
 * then the steering is held against the stalk they left, and the resulting signal is flashed last,
 * so a press shows in the same frame. Hazard, stalk and steering signals are stored apart, so
 * ending one uncovers the next.
 */
#include "game/bus_lamps.h"

#include <cmath>

#include "game/bus_doors.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"
#include "platform/vehicle/vehicle_controller.h"

namespace Zelqor::Game {

using Engine::Vehicle::VehicleController;

namespace {

// The other side takes over at once: with Left on, a right press gives Right, not Off.
Indicating Toggled(Indicating now, Indicating side) {
    return now == side ? Indicating::Off : side;
}

Indicating SideOf(float steer) {
    return steer < 0 ? Indicating::Left : Indicating::Right;
}

}  // namespace

Indicating BusLamps::Signal() const {
    if (run_.hazard)
        return Indicating::Hazard;
    return run_.stalk != Indicating::Off ? run_.stalk : run_.automatic;
}

void BusLamps::OnFrame() {
    auto* vehicle = Object().GetComponent<VehicleController>();
    if (!vehicle)
        return;
    TakeSwitches();
    const float kmh = vehicle->SpeedKmh();
    // With the controls disabled the wheel counts as centred, which ends a steered signal.
    FollowSteering(vehicle->controlEnabled ? vehicle->input.steer : 0.0f, kmh);
    const bool running = vehicle->engineOn;
    head.Switch(running);
    tail.Switch(running);
    // Held at a standstill the pedal drives backwards, and then it is the reverse lights.
    brake.Switch(vehicle->controlEnabled && vehicle->input.brake > 0.05f && !vehicle->Reversing());
    reverse.Switch(vehicle->Reversing());
    interior.Switch(running || (doors && doors->Open()));
    Flash(Signal());
}

// Relies on OnFrame having found the vehicle. Presses are counts used up here, so two in one frame
// toggle twice.
void BusLamps::TakeSwitches() {
    auto& input = Object().GetComponent<VehicleController>()->input;
    for (; input.leftIndicatorPresses > 0; --input.leftIndicatorPresses) {
        run_.stalk = Toggled(run_.stalk, Indicating::Left);
        run_.turning = false;
    }
    for (; input.rightIndicatorPresses > 0; --input.rightIndicatorPresses) {
        run_.stalk = Toggled(run_.stalk, Indicating::Right);
        run_.turning = false;
    }
    for (; input.hazardPresses > 0; --input.hazardPresses)
        run_.hazard = !run_.hazard;
}

// With the stalk at Left, steer -0.5 marks the turn, -0.3 changes nothing and -0.1 ends the
// signal.
void BusLamps::FollowSteering(float steer, float kmh) {
    const float amount = std::fabs(steer);
    const bool returned = amount < returnedSteer;
    if (run_.stalk != Indicating::Off) {
        if (amount >= autoSteer && SideOf(steer) == run_.stalk)
            run_.turning = true;
        else if (run_.turning && returned)
            run_.stalk = Indicating::Off;
    }
    // Speed limits only the start: a signal begun at 20 km/h stays on above autoKmh until the
    // wheel returns.
    if (returned)
        run_.automatic = Indicating::Off;
    else if (amount >= autoSteer && std::fabs(kmh) < autoKmh)
        run_.automatic = SideOf(steer);
}

void BusLamps::Flash(Indicating signal) {
    const float now = Time().time;
    // Restarting the clock makes a new signal begin lit.
    if (signal != run_.flashing) {
        run_.flashing = signal;
        run_.flashStart = now;
    }
    bool lit = false;
    if (signal != Indicating::Off) {
        const float period = 2 * std::max(flashSeconds, 0.05f);
        lit = std::fmod(now - run_.flashStart, period) < period / 2;
    }
    if (lit != run_.flashLit) {
        run_.flashLit = lit;
        if (Engine::AudioSource* source = audioSource.Get(); source && source->IsActiveAndEnabled())
            source->PlayOneShot(tickClip, lit ? 0.5f : 0.35f);
    }
    const bool both = signal == Indicating::Hazard;
    left.Switch(lit && (both || signal == Indicating::Left));
    right.Switch(lit && (both || signal == Indicating::Right));
}

}  // namespace Zelqor::Game
