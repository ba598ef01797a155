// The event context of the local network: functions posted here run one after another on a
// worker thread, or at once in the posting thread when the worker is switched off.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace Engine::Ads {

class EventThread {
  public:
    explicit EventThread(bool useWorker);
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    bool UsesWorker() const { return useWorker_; }
    void Post(std::function<void()> fn);
    // Returns once everything posted so far (and what it posted in turn) has run.
    void Settle();
    // Ends the worker; what has not run yet is dropped. Not from inside a posted function.
    void Stop();

  private:
    void Run();

    const bool useWorker_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace Engine::Ads
