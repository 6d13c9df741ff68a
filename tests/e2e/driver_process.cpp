/*
 * Starts the program with its stdin and stdout on two pipes and exchanges one line per request and
 * reply. Request turns JSON into a line for RequestRaw, which writes it and collects output in
 * buffer_ until a newline completes the reply. Finish closes the input and leaves the waiting to
 * Wait. A pid_ above zero means there is a child still to be reaped, and the other methods test it
 * first.
 */
#include "tests/e2e/driver_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace st::e2e {

// The built program, or another copy of it named by SCHOOLTOWN_TEST_PROGRAM (the long monkey
// runs use a snapshot, so that rebuilding the worktree does not change the program under them).
std::string ProgramPath() {
    const char* other = std::getenv("SCHOOLTOWN_TEST_PROGRAM");
    // An empty variable counts as unset.
    return other && *other ? other : std::string(ST_BINARY_DIR) + "/apps/schooltown/schooltown";
}

DriverProcess::DriverProcess(std::vector<std::string> extra, std::vector<std::string> env, const std::string& stderr_file) {
    int in_pipe[2], out_pipe[2];
    // Close-on-exec leaves the child with only the copies made by dup2 below. If it also held the
    // write end of its own stdin, closing ours in Finish would never give it end of input.
    if (pipe2(in_pipe, O_CLOEXEC) != 0) return;
    if (pipe2(out_pipe, O_CLOEXEC) != 0) {
        close(in_pipe[0]);
        close(in_pipe[1]);
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_pipe[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out_pipe[1], 1);
    if (!stderr_file.empty())
        posix_spawn_file_actions_addopen(&actions, 2, stderr_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> args = {ProgramPath(), "--drive"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env_strings;
    for (char** e = environ; *e; ++e) env_strings.emplace_back(*e);
    env_strings.insert(env_strings.end(), env.begin(), env.end());
    // Pointers are taken only after the last string is added, since a growing vector moves its
    // strings.
    std::vector<char*> envp;
    for (auto& e : env_strings) envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) pid_ = pid;
    posix_spawn_file_actions_destroy(&actions);
    // The child's ends are closed here so that a read reports end of file once the child is gone.
    close(in_pipe[0]);
    close(out_pipe[1]);
    to_child_ = in_pipe[1];
    from_child_ = out_pipe[0];
    // Writing to a program that has exited then fails with an error instead of killing the test
    // process. The setting holds for the whole process.
    signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    // The check matters because kill with -1 would signal every process it is allowed to reach.
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (to_child_ >= 0) close(to_child_);
    if (from_child_ >= 0) close(from_child_);
}

nlohmann::json DriverProcess::Request(const nlohmann::json& request, double timeout) {
    return RequestRaw(request.dump(), timeout);
}

nlohmann::json DriverProcess::RequestRaw(const std::string& line, double timeout) {
    if (pid_ <= 0) throw std::runtime_error("the program did not start");
    const std::string out = line + "\n";
    if (write(to_child_, out.data(), out.size()) != ssize_t(out.size()))
        throw std::runtime_error("cannot write to the program");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    for (;;) {
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            const std::string reply = buffer_.substr(0, nl);
            // Bytes after the newline stay in buffer_ and begin the next reply.
            buffer_.erase(0, nl + 1);
            return nlohmann::json::parse(reply);
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) throw std::runtime_error("no reply within the time limit to: " + line);
        pollfd p{from_child_, POLLIN, 0};
        // A timeout or an interrupted poll goes back to the top, where the deadline decides.
        if (poll(&p, 1, int(left.count())) <= 0) continue;
        char chunk[65536];
        const ssize_t n = read(from_child_, chunk, sizeof chunk);
        if (n <= 0) throw std::runtime_error("the program closed its output (crashed?) after: " + line);
        buffer_.append(chunk, std::size_t(n));
    }
}

int DriverProcess::Wait(double timeout) {
    if (pid_ <= 0) return -1;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t r = waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            // Once reaped, the pid may be reused, so it is forgotten before the destructor could
            // kill it. After a timeout it is kept, and the destructor ends the child.
            pid_ = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

int DriverProcess::Finish(double timeout) {
    if (pid_ <= 0) return -1;
    close(to_child_);
    // Keeps the destructor from closing the same descriptor number again.
    to_child_ = -1;
    return Wait(timeout);
}

void DriverProcess::Signal(int signal) {
    if (pid_ > 0) kill(pid_, signal);
}

}  // namespace st::e2e
