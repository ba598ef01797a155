/*
 * Runs posted functions in order on one worker, or directly in Post without one. A mutex guards
 * the queue and the two flags; one condition wakes the worker, the other those waiting in Settle.
 */
#include "platform/ads_sdk/local/event_thread.h"

namespace Engine::Ads {

EventThread::EventThread(bool useWorker) : useWorker_(useWorker) {
    if (useWorker_)
        worker_ = std::thread([this] { Run(); });
}

EventThread::~EventThread() {
    Stop();
}

void EventThread::Post(std::function<void()> fn) {
    if (!useWorker_) {
        fn();
        return;
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        queue_.push_back(std::move(fn));
    }
    wake_.notify_one();
}

void EventThread::Settle() {
    if (!useWorker_)
        return;
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
}

void EventThread::Stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopping_)
            return;
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable())
        worker_.join();
    // Dropped functions are destroyed after the lock is released, since destroying what they
    // captured may run code that calls Post.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(queue_);
    }
    idle_.notify_all();
}

void EventThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_)
            break;
        std::function<void()> fn = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Runs unlocked so that fn can itself call Post.
        lock.unlock();
        fn();
        // Releases what fn captured while busy_ is still set, so Settle also waits for that.
        fn = nullptr;
        lock.lock();
        busy_ = false;
        if (queue_.empty())
            idle_.notify_all();
    }
    busy_ = false;
    idle_.notify_all();
}

}  // namespace Engine::Ads
