// The player's own data folder, where the windowed game keeps its preference store and the save
// backup the settings write and read (~/.local/share/Zelqor/ZelqorBus on Linux).
#pragma once

#include <filesystem>
#include <string>

namespace Engine::Runtime {

inline constexpr const char* kPreferencesFileName = "preferences.sqlite";

// The folder, created when missing; empty with error set when the system has none for us.
std::filesystem::path PlayerDataFolder(std::string& error);

}  // namespace Engine::Runtime
