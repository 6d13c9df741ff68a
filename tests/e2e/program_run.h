#pragma once
// Runs the built program (or any command) to its end with stdin from a string and stdout and
// stderr captured, for tests of its command line.
#include <filesystem>
#include <string>
#include <vector>

namespace st::e2e {

struct ProgramRun {
    int exit_code = -1;  // -1: killed by a signal or the deadline
    std::string out;
    std::string err;
};

// argv[0] is the program's path; files go to dir (stdin.txt, stdout.txt, stderr.txt).
ProgramRun RunCommand(const std::filesystem::path& dir, std::vector<std::string> argv, const std::string& input = "",
                      double timeout_seconds = 120);

}  // namespace st::e2e
