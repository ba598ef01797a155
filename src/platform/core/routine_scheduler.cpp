/*
 * Drives coroutines from start to end. Start takes the frame out of the Routine, appends an entry
 * and resumes it at once; Resume runs one stretch and records when the new wait began; ResumeDue
 * asks Due about each entry, resumes those whose wait is over and then erases the stopped ones.
 * Stopping only marks an entry while its coroutine runs, because a frame can be destroyed only
 * while suspended.
 */
#include "platform/core/routine_scheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace Engine {

struct RoutineScheduler::Entry {
    uint64_t id = 0;
    Ref<Behaviour> owner;
    // Kept beside the Ref because the Ref reads as empty once the owner expires, while StopAllOf
    // must still be able to match by address.
    const Behaviour* ownerAddress = nullptr;
    Routine::Handle handle;
    // When the current wait began, on the clock it waits on.
    float waitStart = 0;
    int64_t waitFrame = 0;
    bool running = false;
    bool stopped = false;

    // The coroutine goes away at once unless it is the one running now: that one ends when
    // Resume returns.
    void Stop() {
        stopped = true;
        if (!running && handle) {
            handle.destroy();
            handle = nullptr;
        }
    }
};

RoutineScheduler::RoutineScheduler(const Engine::Time& clock) : clock_(clock) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

void RoutineScheduler::Clear() {
    for (auto& entry : entries_) {
        if (entry->handle)
            entry->handle.destroy();
    }
    entries_.clear();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = Ref<Behaviour>(owner);
    entry->ownerAddress = &owner;
    entry->handle = routine.Release();
    // The entry lives on the heap, so this reference holds even if the coroutine starts more
    // routines and entries_ reallocates.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    RoutineHandle handle{ref.id};
    Resume(ref);
    return handle;
}

void RoutineScheduler::Resume(Entry& entry) {
    if (!entry.handle || entry.stopped)
        return;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    // Copied out first: the promise holding the error goes away with the frame, and the error is
    // rethrown only once the entry has been cleaned up.
    std::exception_ptr error = entry.handle.promise().error;
    if (entry.handle.done() || entry.stopped || error) {
        entry.handle.destroy();
        entry.handle = nullptr;
        entry.stopped = true;
    } else {
        const WaitRequest& wait = entry.handle.promise().wait;
        entry.waitStart =
            wait.kind == WaitKind::RealSeconds ? clock_.realtimeSinceStartup : clock_.time;
        entry.waitFrame = clock_.frameCount;
    }
    if (error)
        std::rethrow_exception(error);
}

bool RoutineScheduler::Due(const Entry& entry, bool endOfFrame) const {
    if (!entry.handle || entry.stopped || entry.running)
        return false;
    const WaitRequest& wait = entry.handle.promise().wait;
    if (endOfFrame)
        return wait.kind == WaitKind::EndOfFrame;
    switch (wait.kind) {
        case WaitKind::ScaledSeconds:
            // The small tolerance absorbs float rounding: a 0.1 s wait begun at 2.0 is due once
            // 0.099999 s have passed.
            return clock_.time - entry.waitStart >= wait.seconds - 1e-6f;
        case WaitKind::RealSeconds:
            return clock_.realtimeSinceStartup - entry.waitStart >= wait.seconds - 1e-6f;
        case WaitKind::NextFrame:
        case WaitKind::None:
            // A wait recorded in frame 10 is due from frame 11 on, so a routine can't resume twice
            // in one frame this way.
            return clock_.frameCount > entry.waitFrame;
        case WaitKind::Until:
            // An empty condition counts as met; calling an empty std::function would throw.
            return !wait.condition || wait.condition();
        case WaitKind::EndOfFrame:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeDue(bool endOfFrame) {
    // Entries are only appended while routines run and are erased afterwards, so indices hold.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        // Marked before Due is asked, so a routine whose owner is gone isn't resumed again; the
        // sweep below frees its frame.
        if (!entry.owner)
            entry.stopped = true;
        if (Due(entry, endOfFrame))
            Resume(entry);
    }
    std::erase_if(entries_, [](const auto& e) {
        if (e->stopped && e->handle) {
            e->handle.destroy();
            e->handle = nullptr;
        }
        return e->stopped;
    });
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& entry : entries_) {
        if (entry->id == handle.id)
            entry->Stop();
    }
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
    for (auto& entry : entries_) {
        if (entry->ownerAddress == &owner && !entry->stopped)
            entry->Stop();
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    for (const auto& entry : entries_) {
        if (entry->id == handle.id)
            return !entry->stopped;
    }
    return false;
}

size_t RoutineScheduler::RunningCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

}  // namespace Engine
