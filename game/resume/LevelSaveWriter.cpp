#include "game/resume/LevelSaveWriter.h"

#include <unistd.h>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/services/Log.h"
#include "game/resume/MaskPackCache.h"

namespace game {

struct LevelSaveWriter::State {
    struct Job {
        LevelStateFile file;
        LevelSnapshot snapshot;
    };

    std::mutex mutex;
    std::condition_variable changed;
    std::optional<Job> waiting;  // the newest save queued and not yet begun
    bool writing = false;        // a thread is writing, or packing through `masks`
    bool stopping = false;
    bool failing = false;  // the last write failed (its warning is logged)
    MaskPackCache masks;   // used only by the thread that set `writing`
    std::thread thread;
    pid_t owner = 0;  // the process `thread` runs in

    // Waits until no other thread writes, then writes itself (the lock is held).
    void claim(std::unique_lock<std::mutex>& lock) {
        changed.wait(lock, [&] { return !writing; });
        writing = true;
    }
    void release() {
        writing = false;
        changed.notify_all();
    }
    // Writes with the lock released; the caller has claimed the writing.
    bool writeUnlocked(std::unique_lock<std::mutex>& lock, const LevelStateFile& file,
                       const LevelSnapshot& snapshot) {
        lock.unlock();
        std::string error;
        bool written = false;
        try {
            written = file.write(snapshot, &error, &masks);
        } catch (const std::exception& e) {
            error = e.what();
        }
        lock.lock();
        if (!written) {
            if (!failing)
                engine::Log::get().warning("the level's state could not be saved: " + error);
            failing = true;
        } else {
            if (failing)
                engine::Log::get().info("the level's state is saved again");
            failing = false;
        }
        return written;
    }
};

namespace {

// States left by a parent process in a forked child: their thread (and whatever it held) did
// not come along, so they are never touched again, nor freed (freeing one would end a thread
// that is not there). Kept reachable here.
std::vector<void*>& forsaken() {
    static auto* states = new std::vector<void*>;
    return *states;
}

}  // namespace

LevelSaveWriter::LevelSaveWriter() : state_(std::make_unique<State>()) {}

LevelSaveWriter::~LevelSaveWriter() {
    State& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.stopping = true;
    }
    s.changed.notify_all();
    if (s.thread.joinable())
        s.thread.join();
}

LevelSaveWriter::State& LevelSaveWriter::state() {
    if (state_->thread.joinable() && state_->owner != ::getpid()) {
        forsaken().push_back(state_.release());
        state_ = std::make_unique<State>();
    }
    return *state_;
}

void LevelSaveWriter::run(State& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.changed.wait(lock,
                       [&] { return (s.waiting && !s.writing) || (s.stopping && !s.waiting); });
        if (!s.waiting)
            return;
        const State::Job job = std::move(*s.waiting);
        s.waiting.reset();
        s.writing = true;
        s.writeUnlocked(lock, job.file, job.snapshot);
        s.release();
    }
}

void LevelSaveWriter::queue(LevelStateFile file, LevelSnapshot snapshot) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.thread.joinable()) {
        try {
            s.thread = std::thread(run, std::ref(s));
            s.owner = ::getpid();
        } catch (const std::system_error&) {
            // No thread here: written now, as a synchronous save is.
            lock.unlock();
            write(file, snapshot);
            return;
        }
    }
    s.waiting.emplace(State::Job{std::move(file), std::move(snapshot)});
    s.changed.notify_all();
}

bool LevelSaveWriter::write(const LevelStateFile& file, const LevelSnapshot& snapshot) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    s.waiting.reset();  // older than this one
    s.claim(lock);
    const bool written = s.writeUnlocked(lock, file, snapshot);
    s.release();
    return written;
}

void LevelSaveWriter::discard(const LevelStateFile& file) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    s.waiting.reset();
    s.claim(lock);
    file.discard();
    s.release();
}

void LevelSaveWriter::waitUntilWritten() {
    State& s = state();
    std::unique_lock lock(s.mutex);
    s.changed.wait(lock, [&] { return !s.waiting && !s.writing; });
}

bool LevelSaveWriter::busy() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.waiting || s.writing;
}

void LevelSaveWriter::packAhead(const LevelSnapshot& snapshot) {
    State& s = state();
    std::unique_lock lock(s.mutex);
    s.claim(lock);
    lock.unlock();
    try {
        s.masks.packAll(snapshot);
    } catch (...) {
        lock.lock();
        s.release();
        throw;
    }
    lock.lock();
    s.release();
}

}  // namespace game
