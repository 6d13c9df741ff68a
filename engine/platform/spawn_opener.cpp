/*
 * Opens an address by starting a helper program as a child process and returning without waiting
 * for it. Open records each child's pid in children_; ReapFinished collects those that have ended,
 * at every Open and at destruction, so that they do not pile up as zombies. WaitForChildren is the
 * blocking counterpart that also reports how many succeeded.
 */
#include "engine/platform/spawn_opener.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <utility>

#include "engine/core/log.h"

extern char** environ;

namespace st::platform {
namespace {

// Owns the spawn attribute objects so every exit path destroys them.
struct SpawnSetup {
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    bool ok = true;

    SpawnSetup() {
        ok = posix_spawn_file_actions_init(&actions) == 0;
        if (ok && posix_spawnattr_init(&attr) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            ok = false;
        }
        if (!ok) return;
        // Standard input and output go to /dev/null; standard error is not redirected.
        ok = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0) == 0 &&
             posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0) == 0;
        // The child starts with default signal dispositions and an empty mask.
        sigset_t all, none;
        sigfillset(&all);
        sigemptyset(&none);
        ok = ok && posix_spawnattr_setsigdefault(&attr, &all) == 0 &&
             posix_spawnattr_setsigmask(&attr, &none) == 0 &&
             posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK) == 0;
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;
};

}  // namespace

SpawnOpener::SpawnOpener(std::string program) : program_(std::move(program)) {}

// Does not block: children still running are left to finish by themselves.
SpawnOpener::~SpawnOpener() { ReapFinished(); }

bool SpawnOpener::Open(const std::string& address) {
    ReapFinished();
    SpawnSetup setup;
    if (!setup.ok) {
        Log::Error("open address: cannot prepare to run " + program_);
        return false;
    }
    std::string program = program_;
    std::string argument = address;
    // argv needs writable char pointers, hence the local copies. The address is one argument and
    // no shell parses it, so characters such as & and ; have no special meaning.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), &setup.actions, &setup.attr, argv, environ);
    // posix_spawnp returns the error number itself, so rc is passed to strerror and not errno.
    if (rc != 0) {
        Log::Error("open address: cannot run " + program_ + ": " + std::strerror(rc));
        return false;
    }
    children_.push_back(pid);
    return true;
}

void SpawnOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        // Zero means still running, and the pid stays listed. ECHILD means there is no such child
        // left to collect, so keeping it would be pointless.
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

int SpawnOpener::WaitForChildren() {
    int succeeded = 0;
    for (pid_t pid : children_) {
        int status = 0;
        pid_t r;
        do {
            // A signal can interrupt the blocking wait, which is then repeated.
            r = waitpid(pid, &status, 0);
        } while (r < 0 && errno == EINTR);
        // Counts only a normal exit with status 0; an exit with 3 or death by a signal does not
        // count.
        if (r == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++succeeded;
    }
    children_.clear();
    return succeeded;
}

}  // namespace st::platform
