#include "engine/routine/RoutineSet.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <utility>

#include "engine/routine/RoutineWait.h"

namespace engine {

namespace {

void writeToStderr(const std::string& line) {
    std::cerr << line << '\n';
}

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void(const std::string&)>& sinkStorage() {
    static std::function<void(const std::string&)> sink = writeToStderr;
    return sink;
}

}  // namespace

RoutineSet::BusyScope::~BusyScope() {
    if (--set_.busy_ == 0) {
        // Nobody holds an entry any more: drop the ones whose frames are gone.
        std::erase_if(set_.entries_,
                      [](const std::unique_ptr<Entry>& entry) { return !entry->routine; });
    }
}

RoutineSet::~RoutineSet() {
    // Never ends, so nothing compacts the list or starts a pass while frames are destroyed.
    ++busy_;
    // A destructor run by a frame may start new routines; keep going until none are left.
    while (!entries_.empty()) {
        std::vector<std::unique_ptr<Entry>> doomed = std::exchange(entries_, {});
        for (const std::unique_ptr<Entry>& entry : doomed) {
            destroyFrames(*entry);
        }
    }
}

RoutineId RoutineSet::start(Routine routine, const RoutineClock& now) {
    if (!routine || routine.done()) {
        return {};
    }
    BusyScope busy(*this);
    const RoutineId id{++lastId_};
    entries_.push_back(std::make_unique<Entry>(Entry{id, std::move(routine)}));
    // Entries live on the heap, so this stays valid when the routine starts others.
    Entry& entry = *entries_.back();
    advance(entry, std::nullopt, now);
    return id;
}

void RoutineSet::resume(ResumePhase phase, const RoutineClock& now) {
    if (busy_ > 0) {
        report(
            "RoutineSet::resume was called from inside one of the set's own routines; "
            "the call is ignored");
        return;
    }
    BusyScope busy(*this);
    if (phase == ResumePhase::EndOfFrame) {
        ++endOfFramePassesBegun_;
    }
    // Routines started during the pass are appended past this point and wait for the next one.
    const std::size_t passEnd = entries_.size();
    for (std::size_t i = 0; i < passEnd; ++i) {
        Entry& entry = *entries_[i];
        if (entry.running() && !entry.executing) {
            advance(entry, phase, now);
        }
    }
}

bool RoutineSet::stop(RoutineId id) {
    Entry* entry = find(id);
    if (entry == nullptr || !entry->running()) {
        return false;
    }
    if (entry->executing) {
        entry->stopRequested = true;
        return true;
    }
    BusyScope busy(*this);
    destroyFrames(*entry);
    return true;
}

void RoutineSet::stopAll() {
    BusyScope busy(*this);
    // Only the routines running now; whatever a destroyed frame starts on its way out stays.
    const std::size_t end = entries_.size();
    for (std::size_t i = 0; i < end; ++i) {
        Entry& entry = *entries_[i];
        if (!entry.running()) {
            continue;
        }
        if (entry.executing) {
            entry.stopRequested = true;
        } else {
            destroyFrames(entry);
        }
    }
}

bool RoutineSet::isRunning(RoutineId id) const {
    const Entry* entry = find(id);
    return entry != nullptr && entry->running();
}

std::size_t RoutineSet::count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const std::unique_ptr<Entry>& entry) { return entry->running(); }));
}

void RoutineSet::setErrorSink(std::function<void(const std::string&)> sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkStorage() = sink ? std::move(sink) : writeToStderr;
}

RoutineSet::Entry* RoutineSet::find(RoutineId id) const {
    if (!id) {
        return nullptr;
    }
    const auto found = std::lower_bound(
        entries_.begin(), entries_.end(), id,
        [](const std::unique_ptr<Entry>& entry, RoutineId wanted) { return entry->id < wanted; });
    if (found == entries_.end() || (*found)->id != id) {
        return nullptr;
    }
    return found->get();
}

void RoutineSet::advance(Entry& entry, std::optional<ResumePhase> phase, const RoutineClock& now) {
    entry.executing = true;
    std::exception_ptr failure;
    bool due = true;
    if (phase) {
        // A WaitUntil condition is the routine's own code: it may throw or stop routines.
        try {
            due = entry.routine.innermostWait().isDue(*phase, now, endOfFramePassesBegun_);
        } catch (...) {
            failure = std::current_exception();
            due = false;
        }
    }
    if (due && !entry.stopRequested) {
        entry.routine.resumeInnermost();
        // Each finished child hands control back to its parent within the same pass.
        while (!entry.stopRequested && entry.routine.resumeParentOfFinishedChild()) {
        }
    }
    entry.executing = false;

    if (!failure) {
        failure = entry.routine.failure();
    }
    if (failure) {
        reportFailure(failure);
    }
    if (failure || entry.stopRequested || entry.routine.done()) {
        destroyFrames(entry);
        return;
    }
    RoutineWait& wait = entry.routine.innermostWait();
    if (!wait.armed()) {
        wait.arm(now, endOfFramePassesBegun_);
    }
}

void RoutineSet::destroyFrames(Entry& entry) {
    entry.stopRequested = false;
    // Move the frames out first: code run by their destructors then finds the entry gone.
    Routine doomed = std::move(entry.routine);
}

void RoutineSet::report(const std::string& message) {
    std::function<void(const std::string&)> sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = sinkStorage();
    }
    try {
        sink(message);
    } catch (...) {
        // A failing sink must not tear through the frame loop; fall back to stderr.
        writeToStderr(message);
    }
}

void RoutineSet::reportFailure(const std::exception_ptr& failure) const {
    if (!failureHandler_) {
        reportToSink(failure);
        return;
    }
    try {
        failureHandler_(failure);
    } catch (...) {
        reportToSink(failure);
    }
}

void RoutineSet::reportToSink(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        report(std::string("routine failed: ") + error.what());
    } catch (...) {
        report("routine failed: unknown exception");
    }
}

}  // namespace engine
