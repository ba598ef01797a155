/*
 * Translates SDL key codes to engine keys: letters, digits and F1 to F12 by their distance from
 * the start of their range, the others through a switch. A code that neither covers gives no
 * value.
 */
#include "runtime/input/key_map.h"

namespace Engine::Runtime {

std::optional<Key> MapKey(SDL_Keycode key) {
    if (key >= SDLK_a && key <= SDLK_z) {
        // Needs Key to list its letters in a row, as SDL does: SDLK_c is 2 past SDLK_a and becomes
        // Key::A + 2. The digits and function keys below rely on the same order.
        return static_cast<Key>(static_cast<int>(Key::A) + (key - SDLK_a));
    }
    // Only the main row's digits; the keypad's have codes of their own and give no value.
    if (key >= SDLK_0 && key <= SDLK_9) {
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (key - SDLK_0));
    }
    if (key >= SDLK_F1 && key <= SDLK_F12) {
        return static_cast<Key>(static_cast<int>(Key::F1) + (key - SDLK_F1));
    }
    switch (key) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Return;
        case SDLK_ESCAPE:
        // Android's back button arrives as this code and acts as Escape.
        case SDLK_AC_BACK:
            return Key::Escape;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        case SDLK_LSHIFT:
            return Key::LeftShift;
        case SDLK_RSHIFT:
            return Key::RightShift;
        case SDLK_LCTRL:
            return Key::LeftControl;
        case SDLK_RCTRL:
            return Key::RightControl;
        case SDLK_COMMA:
            return Key::Comma;
        case SDLK_PERIOD:
            return Key::Period;
        default:
            return std::nullopt;
    }
}

}  // namespace Engine::Runtime
