/*
 * Both public calls go through spawn(), which gives a child id or -1, and then hand that id to
 * reap(), which waits for the child so that the system can forget it. They differ in where the
 * wait happens: run() waits on the calling thread and returns the exit status, start() waits on a
 * detached thread that drops it.
 */
#include "platform/process/SystemProcessRunner.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "engine/services/Log.h"

extern char** environ;

namespace platform {

namespace {

// Waits for the child; its exit status, or nothing if it ended by a signal.
std::optional<int> reap(pid_t pid) {
    int status = 0;
    // A signal handler can interrupt the wait with EINTR while the child still runs, so the wait
    // is repeated; giving up there would leave a zombie.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return std::nullopt;
}

}  // namespace

int SystemProcessRunner::spawn(const ArgumentVector& arguments) {
    if (arguments.empty() || arguments.front().empty()) {
        engine::Log::get().error("Process runner: no program to start");
        return -1;
    }
    posix_spawnattr_t attr;
    posix_spawn_file_actions_t actions;
    if (posix_spawnattr_init(&attr) != 0)
        return -1;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        posix_spawnattr_destroy(&attr);
        return -1;
    }
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // A signal the game ignores would stay ignored in the new program, hence the full set of
    // defaults. SIGKILL and SIGSTOP are taken out because their handling cannot be changed.
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    // The mask and the defaults set above count only with these two flags.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // posix_spawnp takes non-const strings; these copies live until it returns.
    ArgumentVector copies = arguments;
    // These pointers lead into the strings of copies, so copies must not change from here until
    // the spawn; argv itself has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : copies)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int result =
        posix_spawnp(&pid, copies.front().c_str(), &actions, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    // posix_spawnp returns the error number itself, so the message is made from result and not
    // from errno.
    if (result != 0) {
        engine::Log::get().error("Process runner: could not start '" + arguments.front() +
                                 "': " + std::strerror(result));
        return -1;
    }
    return pid;
}

std::optional<int> SystemProcessRunner::run(const ArgumentVector& arguments) {
    const int pid = spawn(arguments);
    if (pid < 0)
        return std::nullopt;
    return reap(pid);
}

bool SystemProcessRunner::start(const ArgumentVector& arguments) {
    const int pid = spawn(arguments);
    if (pid < 0)
        return false;
    try {
        std::thread([pid] { reap(pid); }).detach();
    } catch (const std::system_error&) {
        reap(pid);  // no thread to spare: wait here
    }
    return true;
}

}  // namespace platform
