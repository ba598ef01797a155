/*
 * Keeps the open SDL controllers and turns their input into one PadState per Take. Handle opens
 * and closes pads and adds the presses of all of them to shared counters; Take reads axes and the
 * handbrake button directly, chooses the leading pad and empties the counters; Rumble shakes the
 * pad chosen last. Because presses are counted from events, a tap that begins and ends between two
 * calls of Take is not lost.
 */
#include "runtime/input/gamepads.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace Engine::Runtime {
namespace {

float Axis(SDL_GameController* pad, SDL_GameControllerAxis axis) {
    // SDL's axes run from -32768 to 32767, so full left comes out a hair beyond -1; DriveControls
    // clamps after shaping.
    return static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
}

}  // namespace

Gamepads::Gamepads() {
    ready_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!ready_)
        Log::Warning(std::string("No gamepads: ") + SDL_GetError());
}

Gamepads::~Gamepads() {
    // Pads are closed before the subsystem that owns them is shut down.
    for (SDL_GameController* pad : pads_)
        SDL_GameControllerClose(pad);
    if (ready_)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void Gamepads::Handle(const SDL_Event& event, Input& keys) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added device, which is a device index; for a removed one it is an instance
            // ID, hence the comparison through the joystick below. SDL also sends this event for
            // pads plugged in before the start.
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                pads_.push_back(pad);
                Log::Info(std::string("Gamepad connected: ") + SDL_GameControllerName(pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            for (auto it = pads_.begin(); it != pads_.end(); ++it) {
                SDL_Joystick* stick = SDL_GameControllerGetJoystick(*it);
                if (SDL_JoystickInstanceID(stick) != event.cdevice.which)
                    continue;
                // Forget the leader before its handle is closed, or Rumble would use a dead
                // pointer until the next Take.
                if (*it == lead_)
                    lead_ = nullptr;
                SDL_GameControllerClose(*it);
                pads_.erase(it);
                Log::Info("Gamepad disconnected");
                // Erasing invalidates the iterator, so the loop has to end here.
                break;
            }
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
            switch (event.cbutton.button) {
                case SDL_CONTROLLER_BUTTON_Y:
                    if (down)
                        ++cameraPresses_;
                    break;
                case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
                    if (down)
                        ++leftShoulderPresses_;
                    break;
                case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
                    if (down)
                        ++rightShoulderPresses_;
                    break;
                case SDL_CONTROLLER_BUTTON_B:
                case SDL_CONTROLLER_BUTTON_BACK:
                case SDL_CONTROLLER_BUTTON_START:
                    // Both press and release are passed on, so Escape stays down as long as the
                    // button does.
                    keys.SetKey(Key::Escape, down);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
}

PadState Gamepads::Take() {
    PadState state;
    state.cameraPresses = cameraPresses_;
    state.leftShoulderPresses = leftShoulderPresses_;
    state.rightShoulderPresses = rightShoulderPresses_;
    // Emptied even when no pad is connected, so old presses do not surface when one is plugged in
    // later.
    cameraPresses_ = leftShoulderPresses_ = rightShoulderPresses_ = 0;
    for (SDL_GameController* pad : pads_) {
        PadState s;
        s.connected = true;
        s.stickX = Axis(pad, SDL_CONTROLLER_AXIS_LEFTX);
        s.rightTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
        s.leftTrigger = std::max(0.0f, Axis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
        s.handbrake = SDL_GameControllerGetButton(pad, SDL_CONTROLLER_BUTTON_A) != 0;
        const bool touched = std::fabs(s.stickX) > DriveControls::kPadTouched ||
                             s.rightTrigger > 0.05f || s.leftTrigger > 0.05f || s.handbrake;
        // The first pad is taken as a fallback, then replaced by the first one in use: with pad 1
        // idle and pad 2 steering, pad 2 leads; with both idle, pad 1 does. The press counts are
        // carried over because they belong to all pads, not to the one being read.
        if (!state.connected || touched) {
            s.cameraPresses = state.cameraPresses;
            s.leftShoulderPresses = state.leftShoulderPresses;
            s.rightShoulderPresses = state.rightShoulderPresses;
            state = s;
            lead_ = pad;
        }
        if (touched)
            break;
    }
    return state;
}

void Gamepads::Rumble(float strength, float seconds) {
    // The negated comparisons turn away NaN as well as zero and negative values.
    if (!lead_ || !(strength > 0) || !(seconds > 0))
        return;
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    // Capped at two seconds, 2000 ms, which also keeps the conversion to an integer in range.
    const auto ms = static_cast<Uint32>(std::min(seconds, 2.0f) * 1000.0f);
    // A pad without motors says so; that is no fault of the game's.
    SDL_GameControllerRumble(lead_, level, level, ms);
}

}  // namespace Engine::Runtime
