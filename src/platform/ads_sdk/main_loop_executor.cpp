/*
 * Keeps one process-wide list of functions behind a mutex: threads append to it, and the main loop
 * takes the whole list and runs it.
 */
#include "platform/ads_sdk/main_loop_executor.h"

#include <mutex>
#include <utility>
#include <vector>

namespace Engine::Ads {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> functions;
};

Queue& TheQueue() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainLoopExecutor::ExecuteInUpdate(std::function<void()> fn) {
    // Calling an empty std::function throws, so it is never queued.
    if (!fn)
        return;
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    q.functions.push_back(std::move(fn));
}

void MainLoopExecutor::RunQueued() {
    Queue& q = TheQueue();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(q.mutex);
        // Swapping frees the lock before anything runs; a function that queues another would
        // otherwise deadlock.
        due.swap(q.functions);
    }
    for (auto& fn : due)
        fn();
}

size_t MainLoopExecutor::QueuedCount() {
    Queue& q = TheQueue();
    std::lock_guard lock(q.mutex);
    return q.functions.size();
}

void MainLoopExecutor::Clear() {
    Queue& q = TheQueue();
    // Destroyed after the lock is released, since destroying captured objects may run other code.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(q.mutex);
        dropped.swap(q.functions);
    }
}

}  // namespace Engine::Ads
