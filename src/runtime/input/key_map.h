// SDL key codes to the engine's keys. Layout-independent keys (letters, digits) follow what the
// key prints; arrows, function keys and modifiers follow the physical key.
#pragma once

#include <SDL_keycode.h>

#include <optional>

#include "platform/core/input.h"

namespace Engine::Runtime {

std::optional<Key> MapKey(SDL_Keycode key);

}  // namespace Engine::Runtime
