// Hands work from the ads SDK's event context to the main loop: functions queued from any
// thread run on the main loop during a coming frame, in the order they were queued. The frame
// loop runs them through the module that AdsSdk::Install adds to the world.
#pragma once

#include <cstddef>
#include <functional>

namespace Engine::Ads {

class MainLoopExecutor {
  public:
    static void ExecuteInUpdate(std::function<void()> fn);
    // Runs what was queued before this call; what those functions queue waits for the next
    // frame. Main loop only.
    static void RunQueued();
    static size_t QueuedCount();
    // Drops everything queued (the SDK is shutting down).
    static void Clear();
};

}  // namespace Engine::Ads
