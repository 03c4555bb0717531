#pragma once
// Runs routines from the frame loop. A component owns one set; the engine calls
// resume(ResumePhase::AfterUpdate, clock) after the per-frame steps and
// resume(ResumePhase::EndOfFrame, clock) at the end of each frame.
//
// - start() runs a routine at once up to its first suspension (or its end) and keeps it.
// - Each pass resumes, in start order, the routines whose wait is over (see Waits.h). A routine
//   started during a pass is not resumed again in that pass; one stopped before the pass
//   reaches it is not resumed at all.
// - When a nested child finishes, its parent continues in the same pass.
// - start(), stop() and stopAll() may be called from inside the set's own routines, the running
//   routine included: a frame that is executing is only marked, destroyed once it has
//   suspended, and never resumed again.
// - A routine that throws ends; its failure goes to the set's failure handler when it has one
//   (a component's set logs it with the component's class and object), otherwise the error
//   sink receives "routine failed: " + what().
// - Destroying the set destroys every frame it holds, nested children included. Never destroy
//   a set from inside one of its own routines (or a wait condition it evaluates): the frame
//   doing it would be destroyed while it runs.
//
// A set is meant for one thread, like the frame loop that drives it.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineClock.h"
#include "engine/routine/RoutineId.h"

namespace engine {

class RoutineSet {
  public:
    RoutineSet() = default;
    RoutineSet(const RoutineSet&) = delete;
    RoutineSet& operator=(const RoutineSet&) = delete;
    ~RoutineSet();

    // Returns the new routine's id, or an empty id for an empty or finished Routine. A routine
    // that ends during its first run still gets an id (isRunning() is already false for it).
    RoutineId start(Routine routine, const RoutineClock& now);
    // Resumes every routine whose wait ends in this pass. Calling it while the set is busy
    // (from inside one of its routines) is reported to the error sink and does nothing.
    void resume(ResumePhase phase, const RoutineClock& now);
    // Returns false for an id that is empty, unknown or no longer running.
    bool stop(RoutineId id);
    void stopAll();
    bool isRunning(RoutineId id) const;
    // Routines that are running (started, not finished and not stopped).
    std::size_t count() const;
    // Cheap check for the frame loop: no routine kept at all.
    bool empty() const { return entries_.empty(); }
    // count() > 0, stopping at the first running routine (the frame loop asks it of every
    // component in every resume pass).
    bool anyRunning() const {
        for (const std::unique_ptr<Entry>& entry : entries_) {
            if (entry->running())
                return true;
        }
        return false;
    }

    // Process-wide. An empty sink brings back the default, which writes the line to stderr.
    static void setErrorSink(std::function<void(const std::string&)> sink);
    // Where this set's routine failures go instead of the sink; empty: the sink. A handler
    // that throws is reported to the sink.
    using FailureHandler = std::function<void(const std::exception_ptr&)>;
    void setFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }

  private:
    struct Entry {
        RoutineId id;
        Routine routine;
        bool executing = false;      // its frames are on the call stack right now
        bool stopRequested = false;  // stopped while executing; destroyed once it suspends

        bool running() const { return routine && !stopRequested; }
    };

    // Keeps the entry list from being compacted while anything walks it or holds an entry.
    class BusyScope {
      public:
        explicit BusyScope(RoutineSet& set) : set_(set) { ++set_.busy_; }
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;

      private:
        RoutineSet& set_;
    };

    Entry* find(RoutineId id) const;
    // Runs the entry one step: its first run when phase is empty, otherwise a resumption if its
    // wait ends in this pass. Then settles it: destroyed when stopped, finished or failed,
    // otherwise its new wait is armed with `now`.
    void advance(Entry& entry, std::optional<ResumePhase> phase, const RoutineClock& now);
    static void destroyFrames(Entry& entry);
    static void report(const std::string& message);
    void reportFailure(const std::exception_ptr& failure) const;
    static void reportToSink(const std::exception_ptr& failure);

    std::vector<std::unique_ptr<Entry>> entries_;  // in start order, so ids ascend
    std::uint64_t lastId_ = 0;
    std::uint64_t endOfFramePassesBegun_ = 0;
    int busy_ = 0;
    FailureHandler failureHandler_;
};

}  // namespace engine
