/*
 * Asks SDL for the player's folder and passes on its error text.
 */
#include "runtime/player_folder.h"

#include <SDL.h>

namespace Engine::Runtime {

std::filesystem::path PlayerDataFolder(std::string& error) {
    char* folder = SDL_GetPrefPath("Zelqor", "ZelqorBus");
    if (!folder) {
        error = SDL_GetError();
        return {};
    }
    // Copies the text before SDL's buffer is freed.
    std::filesystem::path path(folder);
    SDL_free(folder);
    return path;
}

}  // namespace Engine::Runtime
