/*
 * Runs one stack-held session, torn down before its exit code reaches the caller.
 */
#include "runtime/runtime.h"

#include "runtime/session.h"

namespace Engine::Runtime {

int RunWindowed(World& world, const WindowOptions& options) {
    WindowedSession session(world, options);
    return session.Run();
}

}  // namespace Engine::Runtime
