/*
 * Runs one command to its end: the input goes into a file, the child is spawned with its three
 * standard streams redirected to files, and the parent polls until it exits or the deadline
 * passes, then reads the output back. With files instead of pipes the child cannot block on a full
 * pipe while the parent only waits.
 */
#include "tests/e2e/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace st::e2e {
namespace {

// A file that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

ProgramRun RunCommand(const std::filesystem::path& dir, std::vector<std::string> argv_strings, const std::string& input,
                      double timeout_seconds) {
    std::filesystem::create_directories(dir);
    const auto in_path = dir / "stdin.txt", out_path = dir / "stdout.txt", err_path = dir / "stderr.txt";
    std::ofstream(in_path) << input;
    // The pointers lead into argv_strings, the function's own copy, which must stay unchanged
    // until the spawn. The closing null marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : argv_strings) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ProgramRun run;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout_seconds);
        int status = 0;
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                kill(pid, SIGKILL);
                // This blocking wait reaps the killed child, so no zombie is left and its output
                // files are final.
                waitpid(pid, &status, 0);
                status = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A failed spawn, a signal or the deadline leaves exit_code at its initial -1.
        if (status != -1 && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = ReadAll(out_path);
    run.err = ReadAll(err_path);
    return run;
}

}  // namespace st::e2e
