// The world's timed routines: each belongs to a behaviour, runs at once up to its first wait when
// started, and resumes in the frame's routine phase once its wait is over (end-of-frame waits
// in the phase after drawing). A routine whose owner is gone is dropped at the next phase.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/time.h"

namespace Engine {

class Behaviour;

class RoutineScheduler {
  public:
    // Waits are measured on clock, the world's.
    explicit RoutineScheduler(const Engine::Time& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine);
    // A routine stopped while it runs finishes its current stretch and ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAllOf(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Resumes every routine whose wait is over; with endOfFrame, those waiting for the end of
    // the frame. Routines started meanwhile wait for the next phase.
    void ResumeDue(bool endOfFrame);
    // Ends every routine without resuming it.
    void Clear();

  private:
    struct Entry;

    void Resume(Entry& entry);
    bool Due(const Entry& entry, bool endOfFrame) const;

    const Engine::Time& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
};

}  // namespace Engine
