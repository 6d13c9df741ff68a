// Handing addresses to the platform: the filter in front, and the spawned opener's argv.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "engine/core/log.h"
#include "engine/platform/address_opener.h"
#include "engine/platform/spawn_opener.h"
#include "tests/engine/platform/temp_dir.h"

namespace st::platform {
namespace {

// Checks that OpenWebAddress hands a proper web address to its opener and refuses others with one
// log line each, and that SpawnOpener starts its program with the address as a single argument.
// RecordingOpener takes the platform's place and keeps what it is given, while LogCapture collects
// the log. The spawn test runs a real child process, so it must wait for that child before it
// reads the output.
TEST(PlatformOpenAddress, HandsOverOnlyCheckedAddresses) {
    RecordingOpener opener;
    LogCapture log;
    EXPECT_TRUE(OpenWebAddress(opener, "https://example.com/apps/park-runner"));
    EXPECT_EQ(log.Lines().size(), 0u);

    EXPECT_FALSE(OpenWebAddress(opener, "javascript:alert(1)"));
    EXPECT_FALSE(OpenWebAddress(opener, "https://example.com/\n--evil"));
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], "https://example.com/apps/park-runner");

    // One line per refusal, with the control character escaped.
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("javascript:alert(1)"), std::string::npos);
    EXPECT_NE(lines[1].text.find("\\x0a--evil"), std::string::npos);
    EXPECT_EQ(lines[1].text.find('\n'), std::string::npos);
}

TEST(PlatformOpenAddress, ReportsWhenThePlatformFails) {
    RecordingOpener opener;
    // The address passes the filter and is handed over once, so the false result comes from the
    // opener and is passed on to the caller.
    opener.succeed = false;
    EXPECT_FALSE(OpenWebAddress(opener, "https://example.com/"));
    EXPECT_EQ(opener.opened.size(), 1u);
}

TEST(PlatformSpawnOpener, PassesTheAddressAsOneArgumentWithoutAShell) {
    test::TempDir dir;
    const std::filesystem::path script = dir / "record-args";
    {
        std::ofstream out(script);
        // The script writes its argument count and then each argument on its own line, to a file
        // named after itself.
        out << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.out\"\n";
    }
    ASSERT_EQ(::chmod(script.c_str(), 0700), 0);

    SpawnOpener opener(script.string());
    // A shell would act on the &, $( ), ; and quotes. A count of 1 and unchanged text show that
    // none read them.
    const std::string address = "https://example.com/a?b=1&c=$(touch%20x);d='e'";
    ASSERT_TRUE(OpenWebAddress(opener, address));
    // Without the wait, the output file could be missing or half written when it is read.
    ASSERT_EQ(opener.WaitForChildren(), 1);

    std::ifstream in(script.string() + ".out");
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "x"));
}

TEST(PlatformSpawnOpener, AMissingProgramIsOneErrorLine) {
    SpawnOpener opener("/nonexistent/schooltown-no-such-opener");
    LogCapture log;
    // Open is called directly, without the filter, so the error line comes from the opener itself.
    EXPECT_FALSE(opener.Open("https://example.com/"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

}  // namespace
}  // namespace st::platform
