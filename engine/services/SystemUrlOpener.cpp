/*
 * Starts an external program with an address as its argument and reaps it after it exits. open()
 * checks the address, prepares the child's signal state and standard input, spawns it, counts it
 * as running and leaves the waiting to a detached thread. That thread lowers the count, which
 * runningPrograms() reads and waitForPrograms() waits on. The count, its mutex and its condition
 * variable sit in one shared block, so the thread can finish after the opener is gone.
 */
#include "engine/services/SystemUrlOpener.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/services/Log.h"

extern char** environ;

namespace engine {

struct SystemUrlOpener::Children {
    std::mutex mutex;
    std::condition_variable exited;
    std::size_t running = 0;
};

namespace {

// Owns the spawn attribute and file action objects for the duration of one spawn.
class SpawnSetup {
  public:
    SpawnSetup() {
        // The two results are kept apart so that, if one init fails, the destructor destroys just
        // the object that was set up.
        attrOk_ = posix_spawnattr_init(&attr_) == 0;
        actionsOk_ = posix_spawn_file_actions_init(&actions_) == 0;
    }
    ~SpawnSetup() {
        if (attrOk_) {
            posix_spawnattr_destroy(&attr_);
        }
        if (actionsOk_) {
            posix_spawn_file_actions_destroy(&actions_);
        }
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    // Child starts with no blocked signals, default handlers, and /dev/null as standard input.
    bool prepare() {
        if (!attrOk_ || !actionsOk_) {
            return false;
        }
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        // The handling of SIGKILL and SIGSTOP cannot be changed, so they are left out of the set
        // to reset.
        sigdelset(&all, SIGKILL);
        sigdelset(&all, SIGSTOP);
        // Without these flags the spawn would ignore the mask and the default set stored in the
        // attributes.
        const short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
        return posix_spawnattr_setsigmask(&attr_, &none) == 0 &&
               posix_spawnattr_setsigdefault(&attr_, &all) == 0 &&
               posix_spawnattr_setflags(&attr_, flags) == 0 &&
               posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY,
                                                0) == 0;
    }

    const posix_spawnattr_t* attr() const { return &attr_; }
    const posix_spawn_file_actions_t* actions() const { return &actions_; }

  private:
    posix_spawnattr_t attr_{};
    posix_spawn_file_actions_t actions_{};
    bool attrOk_ = false;
    bool actionsOk_ = false;
};

}  // namespace

SystemUrlOpener::SystemUrlOpener(std::string program)
    : program_(std::move(program)), children_(std::make_shared<Children>()) {}

bool SystemUrlOpener::open(const std::string& url) {
    if (url.empty() || url.front() == '-') {
        Log::get().error("SystemUrlOpener: refusing to pass '" + url + "' to " + program_ +
                         ": it is empty or would be read as an option");
        return false;
    }
    SpawnSetup setup;
    if (!setup.prepare()) {
        Log::get().error("SystemUrlOpener: could not prepare to start " + program_);
        return false;
    }

    // posix_spawnp takes non-const strings; these copies live until it returns.
    std::string programArg = program_;
    std::string urlArg = url;
    std::vector<char*> argv{programArg.data(), urlArg.data(), nullptr};

    pid_t pid = 0;
    const int result =
        posix_spawnp(&pid, program_.c_str(), setup.actions(), setup.attr(), argv.data(), environ);
    // posix_spawnp returns the error number itself, so the message is built from the result and
    // not from errno.
    if (result != 0) {
        Log::get().error("SystemUrlOpener: could not start '" + program_ +
                         "': " + std::strerror(result));
        return false;
    }

    {
        // Counted before the reaper exists; otherwise a program that exits at once could have its
        // decrement come first and wrap the unsigned count.
        std::lock_guard lock(children_->mutex);
        ++children_->running;
    }
    // The reaper holds its own reference to the shared state, not to this opener.
    auto reap = [children = children_, pid] {
        int status = 0;
        // A signal can interrupt the wait with EINTR, and then it is repeated. Any other failure
        // ends the loop too, so the count still drops.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(children->mutex);
        --children->running;
        children->exited.notify_all();
    };
    try {
        std::thread(reap).detach();
    } catch (const std::system_error& e) {
        // No thread to spare: wait here instead. The opener program normally exits at once
        // after handing the address to the browser.
        Log::get().warning(std::string("SystemUrlOpener: no thread to wait for ") + program_ +
                           " in the background (" + e.what() + "), waiting for it now");
        reap();
    }
    return true;
}

std::size_t SystemUrlOpener::runningPrograms() const {
    std::lock_guard lock(children_->mutex);
    return children_->running;
}

bool SystemUrlOpener::waitForPrograms(std::chrono::milliseconds timeout) const {
    std::unique_lock lock(children_->mutex);
    // The mutex is released while waiting, which lets reapers lower the count. The condition is
    // tested first, so with nothing running this returns true at once, even for a zero timeout.
    return children_->exited.wait_for(lock, timeout, [&] { return children_->running == 0; });
}

}  // namespace engine
