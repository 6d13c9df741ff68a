// The program's command line and the files it names, given what a hostile tester would give:
// every one ends promptly with a clear message and its documented exit code.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/driver_process.h"
#include "tests/e2e/program_run.h"

namespace st::e2e {
namespace {

namespace fs = std::filesystem;

// args leaves out the program's path, which the loop puts in front. says is matched as a
// substring, so a row gives just the telling part of a message.
struct CommandCase {
    const char* name;
    std::vector<std::string> args;
    int exit_code;
    const char* says;  // in stdout or stderr
};

TEST(HostileCommandLineE2E, EveryBadInputEndsPromptlyWithItsMessage) {
    const fs::path dir = fs::path(ST_BINARY_DIR) / "e2e_hostile_command_line";
    // The directory has the same name on each run, so leftovers of an interrupted run must go
    // first: mkfifo fails on a path that already exists.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string fifo = (dir / "settings.fifo").string();
    // The test never opens the pipe for writing, so a program that opened it for plain blocking
    // reading would hang until the deadline instead of refusing it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The stream is a temporary, destroyed at the end of its statement, so the text is flushed and
    // the file closed before the path is handed to a case.
    auto scene = [&](const std::string& name, const std::string& text) {
        std::ofstream((dir / name).string()) << text;
        return (dir / name).string();
    };
    const std::string duplicates =
        scene("dup.json", R"({"format":1,"objects":[{"name":"R","children":[{"name":"X"},{"name":"X"}]}]})");
    const std::string fractional = scene("fraction.json", R"({"format":1.5,"objects":[]})");
    const std::string dot_dot = scene("dotdot.json", R"({"format":1,"objects":[{"name":".."}]})");
    const std::string data = "--data-dir=" + (dir / "data").string();

    // Rows with code 2 have a bad option value, those with code 1 name a file that is refused. The
    // last row expects the newline printed as the four characters \x0a, so the argument cannot
    // begin an output line of its own that reads like an error.
    const CommandCase cases[] = {
        {"tiny fixed step", {"--headless", "--fixed-dt", "1e-30", "--seconds", "1"}, 2, "from 0.0001 to 1"},
        {"zero fixed step", {"--headless", "--fixed-dt", "0", "--seconds", "1"}, 2, "from 0.0001 to 1"},
        {"endless settings", {"--headless", "--frames", "1", "--settings", "/dev/zero"}, 1, "is not a regular file"},
        {"settings pipe", {"--headless", "--frames", "1", "--settings", fifo}, 1, "is not a regular file"},
        {"settings directory", {"--headless", "--frames", "1", "--settings", dir.string()}, 1, "is not a regular file"},
        {"duplicate siblings", {"--check-scene", duplicates}, 1, "two objects named 'X' under 'R'"},
        {"fractional format", {"--check-scene", fractional}, 1, "format 1.5 is not supported"},
        {"unreachable name", {"--check-scene", dot_dot}, 1, "cannot be named '.' or '..'"},
        {"endless scene", {"--check-scene", "/dev/zero"}, 1, "is not a regular file"},
        {"scene pipe", {"--check-scene", fifo}, 1, "is not a regular file"},
        {"option with a newline", {"--frames", "1\n[error] forged"}, 2, "'1\\x0a[error] forged'"},
    };
    for (const CommandCase& c : cases) {
        std::vector<std::string> argv = {ProgramPath()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        // A program still running after 60 seconds is killed and reported as exit code -1, which
        // no row expects, so a hang fails the check below. The rows share one directory because
        // each run truncates its stream files.
        const ProgramRun run = RunCommand(dir / "run", argv, "", 60);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.name << "\n" << run.err.substr(0, 2000);
        EXPECT_NE((run.out + run.err).find(c.says), std::string::npos) << c.name << ":\n" << run.out << run.err;
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace st::e2e
