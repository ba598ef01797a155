// The windowed game: opens the window, runs the world's frames with real time until the player
// quits (or the requested frames are done), and closes everything again.
#pragma once

#include "platform/core/world.h"
#include "runtime/options.h"

namespace Engine::Runtime {

// Exit code when no window can be opened (no display): tests treat it as "skipped".
inline constexpr int kNoDisplayExitCode = 77;

// Runs the world windowed; returns the process exit code.
int RunWindowed(World& world, const WindowOptions& options);

}  // namespace Engine::Runtime
